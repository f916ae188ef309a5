/*
 * Converts loosely typed metadata values to the types callers want, compares and packs version
 * strings, and holds process-wide switches and the fatal-error handler. Numeric conversions share
 * one path: numberFromValue reads a value or its text into a Number, then signedFromNumber,
 * unsignedFromNumber or doubleFromNumber converts it, and an empty optional means that it is no
 * number or does not fit. Both version functions read their components through VersionComponents.
 * The switches are atomics and the handler sits in a guarded slot; a fatal error goes to the
 * handler if one is set, else to the log.
 */
#include "NQFoundation/utilities/NQUtilities.h"

#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/threading/NQGuardedSlot.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// A number as metadata holds it, before it is converted to the type a caller wants.
struct Number {
    // Says which of the three fields below holds the number. Another may keep a leftover of a
    // failed attempt: for "12.5" signedValue is 12 while the kind is Real.
    enum class Kind { Signed, Unsigned, Real } kind;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double realValue = 0;
};

// Succeeds only when the number takes up the whole text: "12px" fails, and so do leading spaces
// and a "+", which from_chars does not accept.
template <typename T> bool parseWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

std::optional<Number> numberFromText(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    Number number{};
    // The order keeps integers exact: signed first, then unsigned for 9223372036854775808 and up,
    // and a double last, for fractions, exponents and integers beyond 64 bits, which may be
    // rounded.
    if (parseWhole(text, number.signedValue)) {
        number.kind = Number::Kind::Signed;
        return number;
    }
    if (parseWhole(text, number.unsignedValue)) {
        number.kind = Number::Kind::Unsigned;
        return number;
    }
    // from_chars also reads "inf" and "nan", hence the test for a finite number.
    if (parseWhole(text, number.realValue) && std::isfinite(number.realValue)) {
        number.kind = Number::Kind::Real;
        return number;
    }
    return std::nullopt;
}

std::optional<Number> numberFromValue(const NQValue& value) {
    Number number{};
    if (value.isInteger()) {
        if (value.isUnsigned()) {
            number.kind = Number::Kind::Unsigned;
            number.unsignedValue = *value.asUInt64();
        } else {
            number.kind = Number::Kind::Signed;
            number.signedValue = *value.asInt64();
        }
        return number;
    }
    if (value.isReal()) {
        number.kind = Number::Kind::Real;
        number.realValue = *value.asDouble();
        if (!std::isfinite(number.realValue)) {
            return std::nullopt;
        }
        return number;
    }
    if (value.isString()) {
        return numberFromText(value.stringView());
    }
    return std::nullopt;
}

// Both powers of two are exact as doubles, while the largest int64_t and uint64_t are not, so the
// range tests compare against these with >=.
constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo64 = 18446744073709551616.0;

std::optional<int64_t> signedFromNumber(const Number& number) {
    switch (number.kind) {
    case Number::Kind::Signed:
        return number.signedValue;
    case Number::Kind::Unsigned:
        if (number.unsignedValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(number.unsignedValue);
    case Number::Kind::Real:
        // A fraction is refused, not rounded: 3.0 gives 3, 3.5 gives nothing. The range must be
        // checked before the cast, which is undefined for a double that int64_t cannot hold; -2^63
        // itself fits.
        if (std::trunc(number.realValue) != number.realValue || number.realValue < -twoTo63 ||
            number.realValue >= twoTo63) {
            return std::nullopt;
        }
        return static_cast<int64_t>(number.realValue);
    }
    return std::nullopt;
}

std::optional<uint64_t> unsignedFromNumber(const Number& number) {
    switch (number.kind) {
    case Number::Kind::Signed:
        if (number.signedValue < 0) {
            return std::nullopt;
        }
        return static_cast<uint64_t>(number.signedValue);
    case Number::Kind::Unsigned:
        return number.unsignedValue;
    case Number::Kind::Real:
        if (std::trunc(number.realValue) != number.realValue || number.realValue < 0 ||
            number.realValue >= twoTo64) {
            return std::nullopt;
        }
        return static_cast<uint64_t>(number.realValue);
    }
    return std::nullopt;
}

double doubleFromNumber(const Number& number) {
    switch (number.kind) {
    case Number::Kind::Signed:
        return static_cast<double>(number.signedValue);
    case Number::Kind::Unsigned:
        return static_cast<double>(number.unsignedValue);
    case Number::Kind::Real:
        return number.realValue;
    }
    return 0;
}

std::optional<bool> booleanFromValue(const NQValue& value) {
    if (value.isBoolean()) {
        return value.asBoolean();
    }
    // Words are tried before numbers. A string that is none of the four can still be a number, so
    // "0" is false and "2.5" true, while "on" gives nothing.
    if (value.isString()) {
        const std::string_view text = value.stringView();
        for (std::string_view word : {"true", "yes"}) {
            if (NQString::equalsIgnoringCase(text, word)) {
                return true;
            }
        }
        for (std::string_view word : {"false", "no"}) {
            if (NQString::equalsIgnoringCase(text, word)) {
                return false;
            }
        }
    }
    if (auto number = numberFromValue(value)) {
        return doubleFromNumber(*number) != 0;
    }
    return std::nullopt;
}

// to_chars without a format writes the shortest text that reads back as the same double, 0.1 as
// "0.1"; that is at most 24 characters, so the buffer is large enough.
std::string shortestText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The dot-separated components of a version, one after the other ("1..2" has
// an empty second one), read in place.
class VersionComponents {
public:
    explicit VersionComponents(std::string_view version) : _rest(version) {}

    // The next component; none after the last.
    std::optional<std::string_view> next() {
        if (_ended) {
            return std::nullopt;
        }
        const std::size_t dot = _rest.find('.');
        const std::string_view component = _rest.substr(0, dot);
        _ended = dot == std::string_view::npos;
        _rest.remove_prefix(_ended ? _rest.size() : dot + 1);
        return component;
    }

private:
    std::string_view _rest;
    // Kept apart from an empty _rest, because "1." still has an empty component to give after its
    // dot, and an empty version has one too.
    bool _ended = false;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int orderOf(int comparison) { return (comparison > 0) - (comparison < 0); }

// Digits compare by value whatever their count: leading zeros dropped, then
// the longer number is the larger, then the digits decide.
int compareVersionComponents(std::string_view a, std::string_view b) {
    const auto digitCount = [](std::string_view s) {
        return static_cast<std::size_t>(std::find_if_not(s.begin(), s.end(), isDigit) - s.begin());
    };
    const std::size_t aDigits = digitCount(a);
    const std::size_t bDigits = digitCount(b);
    std::string_view aNumber = a.substr(0, aDigits);
    std::string_view bNumber = b.substr(0, bDigits);
    // For zeros only, find_first_not_of answers npos, which min turns into the whole length; "0",
    // "00" and an empty component thus all become empty and equal.
    aNumber.remove_prefix(std::min(aNumber.find_first_not_of('0'), aNumber.size()));
    bNumber.remove_prefix(std::min(bNumber.find_first_not_of('0'), bNumber.size()));
    if (aNumber.size() != bNumber.size()) {
        return aNumber.size() < bNumber.size() ? -1 : 1;
    }
    if (int order = orderOf(aNumber.compare(bNumber))) {
        return order;
    }
    // With equal numbers the text after the digits decides: "1" comes before "1b", and "1a" before
    // "1b".
    return orderOf(a.substr(aDigits).compare(b.substr(bDigits)));
}

std::atomic<bool> zmwSwitch{false};
std::atomic<bool> zmwAppSwitch{false};
std::atomic<bool> developerInfoSwitch{false};

NQGuardedSlot<NQUtilities::FatalErrorHandler>& fatalErrorHandlerSlot() {
    static NQGuardedSlot<NQUtilities::FatalErrorHandler> slot;
    return slot;
}

void reportFatalError(std::string_view message) {
    // The handler is taken out of the slot before it is called, and it replaces the log entry.
    // When it returns, so does this function, and the caller goes on.
    if (const NQUtilities::FatalErrorHandler handler = fatalErrorHandlerSlot().get()) {
        handler(message);
    } else {
        NQFoundationServices::logMessage("Fatal error: " + std::string(message), 0, 1, true);
    }
}

} // namespace

// Lets a caller walk one value and a list alike: a single value is wrapped in an array of one, but
// absent and null give no array, not an array holding null.
NQValue NQUtilities::arrayFromObject(const NQValue& value) {
    if (value.isAbsent() || value.isNull()) {
        return NQValue();
    }
    if (value.isArray()) {
        return value;
    }
    return NQValue::array({value});
}

std::optional<std::string> NQUtilities::stringFromObject(const NQValue& value) {
    switch (value.type()) {
    case NQValueType::String:
        return std::string(value.stringView());
    case NQValueType::Boolean:
        return *value.asBoolean() ? "true" : "false";
    case NQValueType::Integer:
        return value.isUnsigned() ? std::to_string(*value.asUInt64()) : std::to_string(*value.asInt64());
    case NQValueType::Real:
        if (!std::isfinite(*value.asDouble())) {
            return std::nullopt;
        }
        return shortestText(*value.asDouble());
    default:
        return std::nullopt;
    }
}

std::optional<std::string> NQUtilities::nonEmptyStringFromObject(const NQValue& value) {
    auto text = stringFromObject(value);
    if (text && text->empty()) {
        return std::nullopt;
    }
    return text;
}

bool NQUtilities::boolFromValue(const NQValue& value) { return boolFromValue(value, false); }

bool NQUtilities::boolFromValue(const NQValue& value, bool defaultValue) {
    return booleanFromValue(value).value_or(defaultValue);
}

std::optional<bool> NQUtilities::numberWithBoolIfTrueFromValue(const NQValue& value) {
    if (boolFromValue(value)) {
        return true;
    }
    return std::nullopt;
}

std::optional<int64_t> NQUtilities::integerNumberFromValue(const NQValue& value) {
    auto number = numberFromValue(value);
    return number ? signedFromNumber(*number) : std::nullopt;
}

std::optional<uint64_t> NQUtilities::unsignedIntegerNumberFromValue(const NQValue& value) {
    auto number = numberFromValue(value);
    return number ? unsignedFromNumber(*number) : std::nullopt;
}

std::optional<int64_t> NQUtilities::integerFromValue(const NQValue& value) { return integerNumberFromValue(value); }

std::optional<double> NQUtilities::doubleNumberFromValue(const NQValue& value) {
    auto number = numberFromValue(value);
    if (!number) {
        return std::nullopt;
    }
    return doubleFromNumber(*number);
}

std::optional<float> NQUtilities::floatNumberFromValue(const NQValue& value) {
    auto number = doubleNumberFromValue(value);
    // Tested before the cast, as converting a double beyond float's range is undefined; 1e39 gives
    // nothing. Precision may still be lost.
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

NQConnectivitySupportType NQUtilities::connectivitySupportFromValue(const NQValue& value) {
    if (value.isString()) {
        if (auto type = NQConnectivitySupportTypeFromString(value.stringView())) {
            return *type;
        }
    }
    // Reached by numbers and by strings that name no type, so "1" is read as a code. Codes above
    // Offline, negative ones and fractions give Inherit.
    auto code = unsignedIntegerNumberFromValue(value);
    if (code && *code <= static_cast<uint64_t>(NQConnectivitySupportType::Offline)) {
        return static_cast<NQConnectivitySupportType>(*code);
    }
    return NQConnectivitySupportType::Inherit;
}

int NQUtilities::comparaVersionString(std::string_view version, std::string_view toVersion) {
    VersionComponents a(version);
    VersionComponents b(toVersion);
    while (true) {
        const std::optional<std::string_view> left = a.next();
        const std::optional<std::string_view> right = b.next();
        if (!left && !right) {
            return 0;
        }
        // A version that runs out first is filled up with "0", so "1.2" equals "1.2.0" and comes
        // before "1.2.1".
        if (int order = compareVersionComponents(left.value_or("0"), right.value_or("0"))) {
            return order;
        }
    }
}

// Packs three components into 32, 16 and 16 bits, so packed versions order as numbers: "17.4.1"
// becomes 17 * 2^32 + 4 * 2^16 + 1 = 73014706177. Missing components count as 0.
std::optional<uint64_t> NQUtilities::numericRepresentationFromVersionString(std::string_view version) {
    constexpr uint64_t limits[] = {0xFFFFFFFFu, 0xFFFFu, 0xFFFFu};
    constexpr unsigned shifts[] = {32, 16, 0};
    VersionComponents components(version);
    uint64_t result = 0;
    std::size_t i = 0;
    for (std::optional<std::string_view> text = components.next(); text; text = components.next(), ++i) {
        uint64_t component = 0;
        // An empty component passes all_of but fails parseWhole, so "1..2" is refused.
        if (!std::all_of(text->begin(), text->end(), isDigit) || !parseWhole(*text, component)) {
            return std::nullopt;
        }
        if (i < 3) {
            if (component > limits[i]) {
                return std::nullopt;
            }
            result |= component << shifts[i];
        }
    }
    return result;
}

bool NQUtilities::isZMW() { return zmwSwitch.load(); }
void NQUtilities::setIsZMW(bool value) { zmwSwitch.store(value); }
bool NQUtilities::isZMWApp() { return zmwAppSwitch.load(); }
void NQUtilities::setIsZMWApp(bool value) { zmwAppSwitch.store(value); }
bool NQUtilities::showDeveloperInfo() { return developerInfoSwitch.load(); }
void NQUtilities::setShowDeveloperInfo(bool value) { developerInfoSwitch.store(value); }

// Three separate stores, so another thread may see some switches reset and others not yet. The
// fatal-error handler stays.
void NQUtilities::resetSwitches() {
    setIsZMW(false);
    setIsZMWApp(false);
    setShowDeveloperInfo(false);
}

bool NQUtilities::currentDeviceIPAD() { return NQDevice::kind() == NQDeviceKind::Tablet; }

bool NQUtilities::currentDeviceIPHONE() { return NQDevice::kind() == NQDeviceKind::Phone; }

uint64_t NQUtilities::deviceSystemVersion() {
    // An unreadable system version counts as 0, which compares below every version with a non-zero
    // stored component.
    return numericRepresentationFromVersionString(NQDevice::systemVersion()).value_or(0);
}

void NQUtilities::tryRecoverFatalError(std::string_view message) { reportFatalError(message); }

NQError NQUtilities::tryHandleFatalError(std::string_view message) {
    reportFatalError(message);
    return NQError::defaultNQErrorWithDeveloperDescription(message);
}

// An empty handler brings back the logging in reportFatalError.
void NQUtilities::setFatalErrorHandler(FatalErrorHandler handler) {
    fatalErrorHandlerSlot().set(std::move(handler));
}
