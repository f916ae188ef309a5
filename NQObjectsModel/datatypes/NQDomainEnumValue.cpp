/*
 * Builds one enumerated value from metadata, compares it with other values and archives it. The
 * raw value is converted once, when the metadata is read, so later comparisons work on the
 * converted form. The description stays untranslated in memory and in the archive, which lets one
 * object follow a change of language.
 */
#include "NQObjectsModel/datatypes/NQDomainEnumValue.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/formatting/NQDateFormatter.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQDomainEnumValue)

namespace {

constexpr std::string_view descriptionKey = "desc.nq";
constexpr std::string_view valueKey = "value.nq";

// Only strings are parsed. A value of another kind, a missing formatter and text that does not
// parse all give an empty optional, which fromMetadata reports as an error.
std::optional<NQValue> dateValue(const NQValue& value, const std::shared_ptr<NQDateFormatter>& formatter) {
    if (!value.isString()) {
        return std::nullopt;
    }
    auto date = formatter ? formatter->dateFromString(value.stringView()) : std::nullopt;
    return date ? std::optional(NQValue::date(*date)) : std::nullopt;
}

// The value converted for the data type; none when it has not the form the type needs.
std::optional<NQValue> convertedValue(const NQValue& value, NQDataType dataType) {
    switch (dataType) {
    case NQDataType::Date: {
        // Built on the first date conversion and then shared by all later ones.
        static const auto formatter =
            NQDateFormatter::dateFormatterWithTimeZone_UTC_Locale_en_US_POSIX_forDateFormat("yyyy-MM-dd");
        return dateValue(value, formatter);
    }
    case NQDataType::DateTime: {
        static const auto formatter =
            NQDateFormatter::dateFormatterWithTimeZone_UTC_Locale_en_US_POSIX_forDateFormat(
                "yyyy-MM-dd'T'HH:mm:ss");
        return dateValue(value, formatter);
    }
    case NQDataType::Numeric: {
        auto number = NQUtilities::integerNumberFromValue(value);
        return number ? std::optional(NQValue::integer(*number)) : std::nullopt;
    }
    case NQDataType::Boolean:
        // This case always yields a value, so a Boolean domain never fails on its value, only on
        // its description.
        return NQValue::boolean(NQUtilities::boolFromValue(value));
    default: {
        auto text = NQUtilities::stringFromObject(value);
        // Two kinds of nothing meet here: an absent NQValue inside a filled optional is a valid
        // result, while an empty optional means failure. A value without text is therefore
        // accepted as absent.
        return text ? NQValue::string(*text) : NQValue();
    }
    }
}

// Booleans are tested first and become 1.0 or 0.0; other values answer through asDouble(), which
// may give nothing.
std::optional<double> numericValue(const NQValue& value) {
    if (auto flag = value.asBoolean()) {
        return *flag ? 1.0 : 0.0;
    }
    return value.asDouble();
}

std::string valueText(const NQValue& value) {
    if (value.isAbsent()) {
        return "(null)";
    }
    return NQUtilities::stringFromObject(value).value_or(value.description());
}

} // namespace

NQDomainEnumValue::NQDomainEnumValue(std::string description, NQValue value)
    : _description(std::move(description)), _value(value.ownedCopy()) {}

NQResult<std::shared_ptr<NQDomainEnumValue>> NQDomainEnumValue::fromMetadata(const NQValue& metadata,
                                                                             NQDataType dataType) {
    // The description is checked before the value, so when both are wrong the error names the
    // description.
    const NQValue& description = metadata["Description"];
    if (!description.isString()) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Enum value description not found in: " + metadata.description()));
    }
    auto value = convertedValue(metadata["Value"], dataType);
    if (!value) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription("Invalid enum value for data type " +
                                                                         NSStringFromNQDataType(dataType) +
                                                                         ": " + metadata.description()));
    }
    return std::make_shared<NQDomainEnumValue>(std::string(description.stringView()), std::move(*value));
}

// A description without a translation is returned as it was given.
std::string NQDomainEnumValue::desc() const {
    return NQResources::translationFor(_description).value_or(_description);
}

bool NQDomainEnumValue::matchesValue(const NQValue& value) const {
    // Absence is settled first: absent matches absent and nothing else, so it never counts as 0 or
    // false.
    if (value.isAbsent() || _value.isAbsent()) {
        return value.isAbsent() && _value.isAbsent();
    }
    // Reached when exactly one side is a Boolean. For example, true against the integer 1 compares
    // 1.0 with 1.0 and matches, while true against 2 does not. If either side has no numeric form,
    // there is no match.
    if (value.isBoolean() != _value.isBoolean()) {
        auto a = numericValue(value);
        auto b = numericValue(_value);
        return a && b && *a == *b;
    }
    return value == _value;
}

std::string NQDomainEnumValue::description() const {
    return NQObject::description() + ": " + desc() + " - " + valueText(_value);
}

void NQDomainEnumValue::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_description, descriptionKey);
    coder.encodeValue(_value, valueKey);
}

bool NQDomainEnumValue::initWithCoder(NQKeyedUnarchiver& coder) {
    auto description = coder.decodeString(descriptionKey);
    // The description is tested before any field is assigned, so a failed decode leaves the object
    // as it was. The value is taken without a check because absence is allowed.
    if (!description) {
        return false;
    }
    _description = std::move(*description);
    _value = coder.decodeValue(valueKey);
    return true;
}
