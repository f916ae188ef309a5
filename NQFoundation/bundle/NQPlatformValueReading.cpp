/*
 * Reads Booleans, numbers and strings leniently as a Boolean, a double or a 64-bit integer. The
 * functions that take an NQValue switch on its type: numbers are converted directly, while strings
 * go to small parsers that use the leading part and ignore what follows. Text without a usable
 * number gives 0 or false; none is left for types that have no reading, so a caller's default
 * applies to those and not to odd text.
 */
#include "NQFoundation/bundle/NQPlatformValueReading.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// Spelled out because isspace depends on the locale and is undefined for negative char values.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text after leading white space.
std::string_view skipBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// For " +007" the blank, the sign and the zeros go and "7" makes it true. "0" leaves nothing and
// is false. "0.5" is false as well, since "." is what remains, although its real reading is not
// zero.
bool stringBoolValue(std::string_view text) {
    text = skipBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.front() == '0') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    char first = text.front();
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
}

// from_chars gives no value for a number out of range, so strtod decides: "1e999" becomes infinity
// and "1e-999" becomes 0. The copy adds the terminating NUL that strtod needs, and the C locale
// keeps "." as the decimal point whatever locale the process has set.
double outOfRangeValue(std::string_view text) {
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

double stringDoubleValue(std::string_view text) {
    text = skipBlanks(text);
    std::string_view number = text;
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        // from_chars accepts no leading "+", so the sign is taken off by hand. A second sign, as
        // in "+-5", then fails the digit test below and the text reads as 0.
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // Only decimal notation: no "inf", "nan" or hexadecimal forms.
    bool startsWithDigit = !number.empty() && isDigit(number.front());
    bool startsWithPoint = number.size() > 1 && number.front() == '.' && isDigit(number[1]);
    if (!startsWithDigit && !startsWithPoint) {
        return 0;
    }
    double value = 0;
    auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // end lies past the number even when it is out of range, so the text after it stays out of
        // the copy.
        value = std::fabs(outOfRangeValue(number.substr(0, static_cast<std::size_t>(end - number.data()))));
    } else if (error != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

// For "-12px" the value runs through 0, -1 and -12 and stops at "p"; the sign then decides whether
// it is returned as it is or negated.
int64_t stringIntegerValue(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulate as a negative number, whose range is the larger one.
    int64_t value = 0;
    constexpr int64_t minimum = std::numeric_limits<int64_t>::min();
    for (char c : text) {
        if (!isDigit(c)) {
            break;
        }
        int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With value at
        // -922337203685477580, a digit 8 gives exactly the minimum and passes; for a digit 9 the
        // bound is -922337203685477579, so the result is clamped.
        if (value < (minimum + digit) / 10) {
            value = minimum;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative) {
        return value;
    }
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow; the
    // maximum is returned instead.
    return value == minimum ? std::numeric_limits<int64_t>::max() : -value;
}

int64_t clampedInteger(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // As a double this constant rounds up to 2^63, one more than the largest integer. The
    // comparison must therefore include equality, or the cast below would be undefined for that
    // value.
    if (value >= 9223372036854775807.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value <= -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

} // namespace

std::optional<bool> NQPlatformBoolValue(const NQValue& value) {
    switch (value.type()) {
    case NQValueType::Boolean:
        return value.asBoolean();
    case NQValueType::Integer:
        return value.isUnsigned() ? *value.asUInt64() != 0 : *value.asInt64() != 0;
    case NQValueType::Real:
        // NaN is not equal to 0, so it reads as true here, while the integer reading makes it 0.
        return *value.asDouble() != 0;
    case NQValueType::String:
        return stringBoolValue(value.stringView());
    default:
        return std::nullopt;
    }
}

std::optional<double> NQPlatformDoubleValue(const NQValue& value) {
    switch (value.type()) {
    case NQValueType::Boolean:
        return *value.asBoolean() ? 1.0 : 0.0;
    case NQValueType::Integer:
    case NQValueType::Real:
        return value.asDouble();
    case NQValueType::String:
        return stringDoubleValue(value.stringView());
    default:
        return std::nullopt;
    }
}

double NQPlatformStringDoubleValue(std::string_view text) { return stringDoubleValue(text); }

std::optional<int64_t> NQPlatformIntegerValue(const NQValue& value) {
    switch (value.type()) {
    case NQValueType::Boolean:
        return *value.asBoolean() ? 1 : 0;
    case NQValueType::Integer:
        if (value.isUnsigned()) {
            const uint64_t unsignedValue = *value.asUInt64();
            constexpr auto largest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
            // Clamped before the cast, which would turn a larger number negative.
            return static_cast<int64_t>(std::min(unsignedValue, largest));
        }
        return *value.asInt64();
    case NQValueType::Real:
        return clampedInteger(*value.asDouble());
    case NQValueType::String:
        return stringIntegerValue(value.stringView());
    default:
        return std::nullopt;
    }
}
