#include "NQObjectsModel/styles/NQDesignSystemToken.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemToken)

namespace {
constexpr std::string_view valuesKey = "values";
constexpr std::string_view optionsKey = "options";
} // namespace

std::shared_ptr<NQDesignSystemTokenValue> NQDesignSystemToken::valueForTokenName(const std::string& tokenName) const {
    const auto found = _values.find(tokenName);
    return found == _values.end() ? nullptr : found->second;
}

void NQDesignSystemToken::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectDictionary(_values, valuesKey);
    if (_options) {
        coder.encodeValue(NQValueFromDesignSystemTokenOptions(*_options), optionsKey);
    }
}

bool NQDesignSystemToken::initWithCoder(NQKeyedUnarchiver& coder) {
    const NQValue options = coder.decodeValue(optionsKey);
    if (!options.isAbsent() && !options.isNull()) {
        _options = NQDesignSystemTokenOptionsFromValue(options);
        if (!_options) {
            return false;
        }
    }
    auto values = coder.decodeObjectDictionary<NQDesignSystemTokenValue, Values>(valuesKey);
    if (!values) {
        return false;
    }
    _values = std::move(*values);
    return true;
}
