/*
 * Turns constant literals into typed values, and decides which value is empty for a data type.
 * parseValue goes through constantFromText, which picks a reader from how the text begins and
 * passes dates to dateConstant and numbers to numberValueFromNQConstant; dateValue and
 * dateValueFromNQConstant go straight to dateConstant. Those readers answer none for text that
 * does not fit, and fill turns none into cleared out-parameters. The two empty-value functions
 * start from a data type and take no part in the parsing.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQFoundation/calendar/NQCalendar.h"
#include "NQFoundation/calendar/NQEmptyDate.h"
#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/formatting/NQNumberFormatter.h"
#include "NQFoundation/uuid/NQUUID.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Keeps the data type beside the value because the value alone does not tell it: a date and a
// date-time are both held as dates, and an empty string may be Character or LongVarChar.
struct Constant {
    NQValue value;
    NQDataType dataType = NQDataType::Unknown;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only the text is folded, so the word must be given in lower case; a word with a capital would
// match nothing.
bool equalsIgnoringASCIICase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[index]) {
            return false;
        }
    }
    return true;
}

// Empty pieces are kept and there is at least one part: "12:" gives "12" and "". The parts are
// views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The integer the text's leading digits give ("05 " gives 5); none without a leading digit.
std::optional<int> leadingInteger(std::string_view text) {
    // Nine digits reach at most 999999999, which fits a 32-bit int; a tenth digit gives none
    // before the multiplication could overflow.
    constexpr std::size_t maximumDigits = 9;
    int value = 0;
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits])) {
        if (digits == maximumDigits) {
            return std::nullopt;
        }
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    return digits == 0 ? std::nullopt : std::optional(value);
}

// Fills the components only once all three numbers are read. Month and day ranges are left to the
// calendar in dateConstant.
bool readDatePart(std::string_view text, NQDateComponents& components) {
    const auto parts = split(text, '-');
    if (parts.size() != 3) {
        return false;
    }
    auto year = leadingInteger(parts[0]);
    auto month = leadingInteger(parts[1]);
    auto day = leadingInteger(parts[2]);
    if (!year || !month || !day) {
        return false;
    }
    // 24 becomes 2024 and 99 becomes 2099, while 100 stays 100. The number is tested, not its
    // digits, so "0024" is 2024 too.
    components.year = *year < 100 ? *year + 2000 : *year;
    components.month = month;
    components.day = day;
    return true;
}

// "h[:m[:s]]", optionally followed by "a" or "p" (either case): 12 a is
// midnight, 12 p noon, and an hour with either must be from 1 to 12.
bool readTimePart(std::string_view text, NQDateComponents& components) {
    bool morning = false;
    bool afternoon = false;
    if (!text.empty()) {
        const char last = text.back();
        morning = last == 'a' || last == 'A';
        afternoon = last == 'p' || last == 'P';
        // The letter must go before the split. In "12:30 p" that leaves "12:30 ", and
        // leadingInteger ignores the space after 30.
        if (morning || afternoon) {
            text.remove_suffix(1);
        }
    }
    const auto parts = split(text, ':');
    if (parts.size() > 3) {
        return false;
    }
    // Pieces left out stay 0, so "9" reads as 9:00:00; a piece that is present but has no leading
    // digit fails the whole text.
    std::optional<int> fields[3] = {0, 0, 0};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        fields[index] = leadingInteger(parts[index]);
        if (!fields[index]) {
            return false;
        }
    }
    int hour = *fields[0];
    if (morning || afternoon) {
        if (hour < 1 || hour > 12) {
            return false;
        }
        // The remainder turns 12 into 0 first, so 12 a gives 0, 12 p gives 12 and 3 p gives 15.
        hour = (hour % 12) + (afternoon ? 12 : 0);
    }
    components.hour = hour;
    components.minute = fields[1];
    components.second = fields[2];
    // Set only when a time was read; a date alone leaves the zone unset and so does not depend on
    // the device.
    components.timeZone = NQTimeZone::currentTimeZone();
    return true;
}

std::optional<Constant> dateConstant(std::string_view text) {
    // The length test keeps a lone "#" from serving as both the opening and the closing mark.
    if (text.size() < 2 || text.front() != '#' || text.back() != '#') {
        return std::nullopt;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    // The empty forms must be matched before the general reading, where the year rule would turn
    // 0001 into 2001.
    if (inner == "0000-00-00" || inner == "0001-01-01") {
        return Constant{NQValue::date(nqEmptyDate()), NQDataType::Date};
    }
    if (inner == "0000-00-00 00:00:00" || inner == "0001-01-01 00:00:00") {
        return Constant{NQValue::date(nqEmptyDateTime()), NQDataType::DateTime};
    }
    // A date part is the text before the first space when it has a "-"; a
    // text without one is all time ("12:30 p").
    std::string_view datePart;
    std::string_view timePart;
    // Without a space, find gives npos and the whole text is tested for "-". "2024-05-07 3:15 p"
    // splits into "2024-05-07" and "3:15 p".
    const std::size_t space = inner.find(' ');
    const std::string_view beforeSpace = inner.substr(0, space);
    if (beforeSpace.find('-') != std::string_view::npos) {
        datePart = beforeSpace;
        timePart = space == std::string_view::npos ? std::string_view() : inner.substr(space + 1);
    } else {
        timePart = inner;
    }
    NQDateComponents components;
    if (datePart.empty() && timePart.empty()) {
        return std::nullopt;
    }
    if (!datePart.empty() && !readDatePart(datePart, components)) {
        return std::nullopt;
    }
    if (!timePart.empty() && !readTimePart(timePart, components)) {
        return std::nullopt;
    }
    auto date = NQCalendar::nqCalendar().dateFromComponents(components);
    if (!date) {
        return std::nullopt;
    }
    // A time alone is a DateTime as well, since only the time part decides the type.
    return Constant{NQValue::date(*date), timePart.empty() ? NQDataType::Date : NQDataType::DateTime};
}

std::optional<Constant> constantFromText(std::string_view text) {
    // Repeated marks are dropped one by one, so "!!true" ends as "true"; "!5" is too short, keeps
    // its mark and is no constant.
    while (text.size() >= 3 && text.front() == '!') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return Constant{NQValue::string(""), NQDataType::Character};
    }
    if (equalsIgnoringASCIICase(text, "true") || equalsIgnoringASCIICase(text, "false")) {
        // Only "true" and "false" get here, so a length of 4 means true.
        return Constant{NQValue::boolean(text.size() == 4), NQDataType::Boolean};
    }
    const char first = text.front();
    // Two characters are needed so that a single quote mark does not close itself. The inner text
    // is taken as it stands, with no escapes resolved.
    if (text.size() >= 2 && (first == '"' || first == '\'') && text.back() == first) {
        return Constant{NQValue::string(text.substr(1, text.size() - 2)), NQDataType::LongVarChar};
    }
    if (first == '#') {
        return dateConstant(text);
    }
    if (first == '+' || first == '-' || first == '.' || isDigit(first)) {
        auto number = NQEntityHelper::numberValueFromNQConstant(text);
        return number ? std::optional(Constant{std::move(*number), NQDataType::Numeric}) : std::nullopt;
    }
    return std::nullopt;
}

// Writes the outputs on failure too, so that a caller never keeps a value from an earlier call.
// Either pointer may be null.
void fill(NQValue* value, NQDataType* dataType, std::optional<Constant> constant) {
    if (value) {
        *value = constant ? constant->value : NQValue();
    }
    if (dataType) {
        *dataType = constant ? constant->dataType : NQDataType::Unknown;
    }
}

bool isNumberEqualToZero(const NQValue& value) {
    return value.isNumber() && value.asDouble() == 0.0;
}

bool isStringEqualTo(const NQValue& value, std::string_view text) {
    return value.isString() && value.stringView() == text;
}

// Accepts a real date or its text form, because a field's value may arrive as either.
bool isEmptyDateValue(const NQValue& value, std::string_view emptyText) {
    auto date = value.asDate();
    return (date && isNqEmptyDate(*date)) || isStringEqualTo(value, emptyText);
}

} // namespace

bool NQEntityHelper::parseValue(NQValue* value, NQDataType* dataType, std::string_view constant) {
    auto parsed = constantFromText(constant);
    const bool isConstant = parsed.has_value();
    fill(value, dataType, std::move(parsed));
    return isConstant;
}

bool NQEntityHelper::dateValue(NQValue* value, NQDataType* dataType, std::string_view constant) {
    auto parsed = dateConstant(constant);
    const bool isConstant = parsed.has_value();
    fill(value, dataType, std::move(parsed));
    return isConstant;
}

std::optional<NQDate> NQEntityHelper::dateValueFromNQConstant(std::string_view constant) {
    auto parsed = dateConstant(constant);
    return parsed ? parsed->value.asDate() : std::nullopt;
}

std::optional<NQValue> NQEntityHelper::numberValueFromNQConstant(std::string_view constant) {
    // Created once, on first use, and shared by later calls; if there is no formatter, no text
    // reads as a number.
    static const auto formatter = NQNumberFormatter::numberFormatterForLocale_en_US_POSIX();
    if (constant.starts_with('+')) {
        constant.remove_prefix(1);
    }
    auto number = formatter ? formatter->numberFromString(constant) : std::nullopt;
    // The "." decides the type, so "1.0" is a real even if the formatter gives a whole number,
    // while "1" stays as the formatter read it.
    if (number && constant.find('.') != std::string_view::npos) {
        return NQValue::real(*number->asDouble());
    }
    return number;
}

NQValue NQEntityHelper::emptyValueForDataType(NQDataType dataType) {
    switch (dataType) {
    case NQDataType::Numeric:
        return NQValue::integer(0);
    case NQDataType::Character:
    case NQDataType::VarChar:
    case NQDataType::LongVarChar:
        return NQValue::string("");
    case NQDataType::Date:
        return NQValue::date(nqEmptyDate());
    case NQDataType::DateTime:
        return NQValue::date(nqEmptyDateTime());
    case NQDataType::Boolean:
        return NQValue::boolean(false);
    case NQDataType::Geography:
        return NQValue::string(geographyEmptyValue);
    default:
        break;
    }
    const auto code = static_cast<uint8_t>(dataType);
    // GUID also reaches this test, as the switch has no case for it.
    const bool hasNoEmptyValue = (code >= 7 && code <= 13) || (code >= 15 && code <= 20) || code == 255;
    return hasNoEmptyValue ? NQValue::null() : NQValue::string("");
}

bool NQEntityHelper::valueIsEmptyValueForDataType(const NQValue& value, NQDataType dataType,
                                                  bool isCollection) {
    // Comes first, so a missing or null value is empty for collections and for every data type.
    if (value.isAbsent() || value.isNull()) {
        return true;
    }
    // The data type is not consulted for a collection; a value that is not a list does not count
    // as empty.
    if (isCollection) {
        return value.isArray() && value.empty();
    }
    switch (dataType) {
    case NQDataType::Numeric:
        return isNumberEqualToZero(value);
    case NQDataType::Character:
    case NQDataType::VarChar:
    case NQDataType::LongVarChar:
        return isStringEqualTo(value, "");
    case NQDataType::Date:
        return isEmptyDateValue(value, "0000-00-00");
    case NQDataType::DateTime:
        // The text form has a "T" between date and time, unlike the literal that dateConstant
        // reads, which has a space.
        return isEmptyDateValue(value, "0000-00-00T00:00:00");
    case NQDataType::Boolean:
        // The number 0 counts as false here, besides the Boolean itself.
        return value.asBoolean() == false || isNumberEqualToZero(value);
    case NQDataType::GUID:
        return isStringEqualTo(value, NQUUID::empty().UUIDString());
    case NQDataType::Geography:
        return isStringEqualTo(value, geographyEmptyValue);
    default:
        break;
    }
    const auto code = static_cast<uint8_t>(dataType);
    // For a code outside these ranges that the switch did not handle, no present value counts as
    // empty.
    const bool emptyWhenEmptyText = (code >= 8 && code <= 13) || (code >= 15 && code <= 20) || code == 255;
    return emptyWhenEmptyText && isStringEqualTo(value, "");
}
