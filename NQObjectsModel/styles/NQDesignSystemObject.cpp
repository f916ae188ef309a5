#include "NQObjectsModel/styles/NQDesignSystemObject.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/model/NQKBObjectsTables.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/styles/NQDesignSystemToken.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemObject)

NQ_REGISTRATION(DesignSystemTable) {
    NQKBObjectsTables::registerKind<NQDesignSystemObject>(std::string(NQObjectTypeIdentifierDesignSystem),
                                                          "designSystemsByName.nq");
}

namespace {

constexpr std::string_view tokensKey = "tokens";
constexpr std::string_view defaultOptionsKey = "defaultOptions";

} // namespace

NQDesignSystemObject::NQDesignSystemObject(std::string name) : NQStyleKBObject(std::move(name), {}, {}, {}) {}

std::optional<std::size_t>
NQDesignSystemObject::points(const std::optional<NQDesignSystemTokenOptions>& candidateOptions,
                             const NQDesignSystemTokenOptions& requested) {
    if (!candidateOptions) {
        return 0;
    }
    if (candidateOptions->size() > requested.size()) {
        return std::nullopt;
    }
    for (const auto& [name, value] : *candidateOptions) {
        const auto found = requested.find(name);
        if (found == requested.end() || !NQString::equalsIgnoringCase(found->second, value)) {
            return std::nullopt;
        }
    }
    return candidateOptions->size();
}

std::shared_ptr<NQImageVariant> NQDesignSystemObject::resolveBestMatchingImageVariant(
    const NQDesignSystemTokenOptions& designSystemTokenOptions,
    const std::vector<std::shared_ptr<NQImageVariant>>& variants) {
    return resolveBestMatching(
               designSystemTokenOptions, variants,
               [](const std::shared_ptr<NQImageVariant>& variant) { return variant->options(); })
        .value_or(nullptr);
}

std::shared_ptr<NQDesignSystemTokenValue>
NQDesignSystemObject::resolveTokenReferenceValue(NQDesignSystemTokenReference& reference) {
    if (auto resolved = reference.resolvedCachedValue()) {
        return *resolved;
    }
    const auto model = NQModel::currentModel();
    if (!model) {
        return nullptr;
    }
    const auto requested = model->designSystemTokenOptions(sharedAs<NQDesignSystemObject>());
    const std::string& tokenName = reference.tokenName();
    const auto best = resolveBestMatching(
        requested, allTokens(),
        [](const std::shared_ptr<NQDesignSystemToken>& token) { return token->options(); },
        [&tokenName](const std::shared_ptr<NQDesignSystemToken>& token) {
            auto value = token->valueForTokenName(tokenName);
            return value ? std::optional(std::move(value)) : std::nullopt;
        });
    std::shared_ptr<NQDesignSystemTokenValue> value = best ? best->second : nullptr;
    reference.setResolvedCachedValue(value);
    return value;
}

void NQDesignSystemObject::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQStyleKBObject::encodeWithCoder(coder);
    coder.encodeObjectArray(_tokens, tokensKey);
    if (_tokensDefaultOptions) {
        coder.encodeValue(NQValueFromDesignSystemTokenOptions(*_tokensDefaultOptions), defaultOptionsKey);
    }
}

bool NQDesignSystemObject::initWithCoder(NQKeyedUnarchiver& coder) {
    if (coder.containsValueForKey(tokensKey)) {
        auto tokens = coder.decodeObjectArray<NQDesignSystemToken>(tokensKey);
        if (!tokens) {
            return false;
        }
        _tokens = std::move(*tokens);
    }
    const NQValue options = coder.decodeValue(defaultOptionsKey);
    if (!options.isAbsent() && !options.isNull()) {
        _tokensDefaultOptions = NQDesignSystemTokenOptionsFromValue(options);
        if (!_tokensDefaultOptions) {
            return false;
        }
    }
    return NQStyleKBObject::initWithCoder(coder);
}
