#include "NQObjectsModel/styles/NQDesignSystemToken.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <functional>

NQ_REGISTER_CODING_CLASS(NQDesignSystemToken)

namespace {
constexpr std::string_view valuesKey = "values";
constexpr std::string_view optionsKey = "options";

constexpr std::string_view lightRawValue = "light";
constexpr std::string_view darkRawValue = "dark";

// A hash of an unordered collection: the sum of its entries' hashes.
template <typename Map, typename EntryHash> std::size_t orderFreeHash(const Map& map, EntryHash entryHash) {
    std::size_t hash = map.size();
    for (const auto& [key, value] : map) {
        hash += entryHash(key, value);
    }
    return hash;
}

std::size_t combined(std::size_t a, std::size_t b) {
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

} // namespace

std::optional<NQDesignSystemToken::NQOptionNames::ColorSchemeValue>
NQDesignSystemToken::NQOptionNames::colorSchemeValueFromRawValue(std::string_view rawValue) {
    if (rawValue == lightRawValue) {
        return ColorSchemeValue::Light;
    }
    if (rawValue == darkRawValue) {
        return ColorSchemeValue::Dark;
    }
    return std::nullopt;
}

std::string_view NQDesignSystemToken::NQOptionNames::rawValue(ColorSchemeValue value) {
    return value == ColorSchemeValue::Dark ? darkRawValue : lightRawValue;
}

NQResult<std::shared_ptr<NQDesignSystemToken>> NQDesignSystemToken::tokenFromMetadata(const NQValue& entry) {
    const std::optional<NQDesignSystemTokenOptions> texts =
        NQDesignSystemTokenOptionsFromValue(entry["Values"]);
    if (!texts) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("Invalid token Values metadata: " +
                                                                         entry.description()));
    }
    std::optional<NQDesignSystemTokenOptions> options;
    if (entry.contains("Options")) {
        options = NQDesignSystemTokenOptionsFromValue(entry["Options"]);
        if (!options) {
            return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
                "Invalid token Options metadata: " + entry.description()));
        }
    }
    Values values;
    for (const auto& [name, text] : *texts) {
        values.emplace(name, std::make_shared<NQDesignSystemTokenValue>(text));
    }
    return std::make_shared<NQDesignSystemToken>(std::move(values), std::move(options));
}

bool NQDesignSystemToken::isEqual(const NQDesignSystemToken& other) const {
    return this == &other || (_values == other._values && _options == other._options);
}

std::size_t NQDesignSystemToken::hash() const {
    const std::size_t values = orderFreeHash(_values, [](const std::string& name, const auto& value) {
        return combined(std::hash<std::string>()(name), std::hash<const void*>()(value.get()));
    });
    if (!_options) {
        return values;
    }
    return combined(values, orderFreeHash(*_options, [](const std::string& name, const std::string& value) {
                        return combined(std::hash<std::string>()(name), std::hash<std::string>()(value));
                    }));
}

std::shared_ptr<NQDesignSystemTokenValue>
NQDesignSystemToken::valueForTokenName(const std::string& tokenName) const {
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
