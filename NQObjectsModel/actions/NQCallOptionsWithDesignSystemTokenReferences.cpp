/*
 * Adds design-system token references to call options and turns them into plain options on demand.
 * The plain values live in the base class and the references beside them; resolving asks the
 * design system for each reference's text, parses it and uses the plain value where no text comes
 * back. Nothing is cached, so each resolution asks the design system again. The archive functions
 * walk one table of keys and fields, which keeps writing and reading in step.
 */
#include "NQObjectsModel/actions/NQCallOptionsWithDesignSystemTokenReferences.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQCallOptionsWithDesignSystemTokenReferences)

namespace {

using Tokens = NQCallOptionsWithDesignSystemTokenReferences::Tokens;

// The archive key of each token, in the order the options are resolved.
constexpr std::pair<std::string_view, NQCallOptionsWithDesignSystemTokenReferences::TokenReference Tokens::*>
    tokenKeys[] = {
        {"enterEffectToken", &Tokens::enterEffect},
        {"closeEffectToken", &Tokens::closeEffect},
        {"typeToken", &Tokens::type},
        {"targetNameToken", &Tokens::targetName},
        {"targetSizeToken", &Tokens::targetSize},
        {"targetSizeCustomWidthToken", &Tokens::targetSizeCustomWidth},
        {"targetSizeCustomHeightToken", &Tokens::targetSizeCustomHeight},
};

} // namespace

// Only plain values are taken from `values`: if it holds tokens itself, they are not carried over.
NQCallOptionsWithDesignSystemTokenReferences::NQCallOptionsWithDesignSystemTokenReferences(
    const NQCallOptions& values, Tokens tokens)
    : NQCallOptions(values.enterEffect(), values.closeEffect(), values.type(), values.targetName(),
                    values.targetSize(), values.targetSizeCustomWidth(), values.targetSizeCustomHeight(),
                    values.hideTabs()),
      _tokens(std::move(tokens)) {}

bool NQCallOptionsWithDesignSystemTokenReferences::isEmpty() const {
    // The qualified call runs the plain check; an unqualified one would call this function again
    // without end.
    return NQCallOptions::isEmpty() && !_tokens.enterEffect && !_tokens.closeEffect && !_tokens.type &&
           !_tokens.targetName && !_tokens.targetSize;
}

std::shared_ptr<NQCallOptions> NQCallOptionsWithDesignSystemTokenReferences::resolvingTokenReferencesWith(
    NQDesignSystemObject& designSystem) const {
    // The text of a token's current value, or none.
    auto text = [&](const TokenReference& token) -> std::optional<std::string> {
        // A missing token and a token without a value both give none, so the callers below need a
        // single fallback to the plain value.
        if (!token) {
            return std::nullopt;
        }
        std::shared_ptr<NQDesignSystemTokenValue> value = designSystem.resolveTokenReferenceValue(*token);
        return value ? std::optional(value->stringValue()) : std::nullopt;
    };
    // The plain dimension is used only when no text came back. A text that is no dimension gives
    // zero points, not the plain value.
    auto dimension = [&](const TokenReference& token, _nqLayoutDimension plain) {
        std::optional<std::string> resolved = text(token);
        return resolved ? NQLayoutDimensionFromValueWithDefault(NQValue::string(*resolved),
                                                                _nqLayoutDimension::zeroPoint())
                        : plain;
    };
    // The parsers below take string views, so the texts are held in locals that outlive those
    // calls.
    const std::optional<std::string> enterEffect = text(_tokens.enterEffect);
    const std::optional<std::string> closeEffect = text(_tokens.closeEffect);
    const std::optional<std::string> type = text(_tokens.type);
    const std::optional<std::string> targetName = text(_tokens.targetName);
    const std::optional<std::string> targetSize = text(_tokens.targetSize);
    // A text that came back replaces the plain value even when its name is unknown: an unknown
    // effect gives Unrecognized, an unknown type Unset and an unknown size Default. Hidden tabs
    // have no token and are copied. The result keeps no references, so it does not follow later
    // changes of the design system.
    return std::make_shared<NQCallOptions>(
        enterEffect ? NQCallOptionEffectFromName(*enterEffect) : _enterEffect,
        closeEffect ? NQCallOptionEffectFromName(*closeEffect) : _closeEffect,
        type ? NQCallOptionTypeFromName(*type) : _type, targetName ? targetName : _targetName,
        targetSize ? NQCallOptionTargetSizeFromName(*targetSize) : _targetSize,
        dimension(_tokens.targetSizeCustomWidth, _targetSizeCustomWidth),
        dimension(_tokens.targetSizeCustomHeight, _targetSizeCustomHeight), _hideTabs);
}

void NQCallOptionsWithDesignSystemTokenReferences::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQCallOptions::encodeWithCoder(coder);
    for (const auto& [key, token] : tokenKeys) {
        // A missing token writes no key, and reading takes the missing key as no token.
        if (const TokenReference& reference = _tokens.*token) {
            coder.encodeObject(reference, key);
        }
    }
}

bool NQCallOptionsWithDesignSystemTokenReferences::initWithCoder(NQKeyedUnarchiver& coder) {
    for (const auto& [key, token] : tokenKeys) {
        auto reference = NQDecodeOptionalObject<NQDesignSystemTokenReference>(coder, key);
        // An empty outer optional means the key could not be read as a token reference; a null
        // pointer inside it just means no token.
        if (!reference) {
            return false;
        }
        _tokens.*token = std::move(*reference);
    }
    // The plain values come last and decide the result. After a refusal the tokens may already be
    // set, so the object must not be used.
    return NQCallOptions::initWithCoder(coder);
}
