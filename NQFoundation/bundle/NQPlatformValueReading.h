#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The platform's own readings of a number, Boolean or string object (its
// boolValue, doubleValue and integerValue), which property-list switches and
// metadata flags rely on. Other types have no reading (none).
//
// Boolean: a Boolean is itself, a number is true when not zero, a string is
// true when, after leading white space, an optional sign and leading zeros,
// it begins with "Y", "y", "T", "t" or a digit 1 to 9.
std::optional<bool> NQPlatformBoolValue(const NQValue& value);
// Real: a number as a double, a Boolean as 0 or 1, a string as its leading
// decimal floating-point number in the C locale's notation (leading white
// space skipped), 0 when it has none.
std::optional<double> NQPlatformDoubleValue(const NQValue& value);
// The real reading of a text, as NQPlatformDoubleValue reads a string.
double NQPlatformStringDoubleValue(std::string_view text);
// Integer: a number truncated toward zero (clamped to the 64-bit range), a
// Boolean as 0 or 1, a string as its leading decimal integer (leading white
// space skipped, clamped), 0 when it has none.
std::optional<int64_t> NQPlatformIntegerValue(const NQValue& value);
