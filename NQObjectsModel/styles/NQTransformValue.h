#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class NQKeyedArchiver;
class NQKeyedUnarchiver;

enum class NQTransformUnit : uint8_t {
    Dip = 0,     // device-independent points: a number followed by "dip"
    Percent = 1, // a number followed by "%"
    Undefined = 255,
};

// One coordinate of a transformation: a number and its unit. It is undefined
// exactly when its unit is Undefined; its value then means nothing.
struct _nqTransformValue {
    float value = 0;
    NQTransformUnit unit = NQTransformUnit::Undefined;

    bool operator==(const _nqTransformValue&) const = default;

    // The canonical undefined value (0, Undefined).
    static const _nqTransformValue& undefined();
    // The value that the text gives; none when it gives no defined one.
    static std::optional<_nqTransformValue> from(std::optional<std::string_view> value);

    // Stored as a block of 8 bytes: the value (IEEE-754 single precision,
    // little-endian), the unit code, three zero bytes.
    void encode(NQKeyedArchiver& coder, std::string_view key) const;
    // None unless the key holds a block of exactly 8 bytes with a known unit code.
    static std::optional<_nqTransformValue> decode(NQKeyedUnarchiver& coder, std::string_view key);
};

_nqTransformValue NQTransformValueMake(float value, NQTransformUnit unit);
bool NQTransformValueIsUndefined(_nqTransformValue value);

// The text grammar of a transform value. "center" and "middle" are 50
// percent, "top" and "left" 0 dip, "bottom" and "right" 100 percent (whole
// text, any case); otherwise the number before the first "%" is a percentage,
// or the number before the first "dip" (any case) a length in dip. A number
// is read from the start of its part (leading white space skipped, the rest
// ignored, 0 when there is none). Anything else, no text or an empty one,
// gives the default; so does a number beyond the range of a float.
_nqTransformValue NQTransformValueFromString(std::optional<std::string_view> text);
_nqTransformValue NQTransformValueFromStringWithDefault(std::optional<std::string_view> text,
                                                        _nqTransformValue defaultValue);

// The value that the text gives when it is defined, else the default (which may be none).
std::optional<_nqTransformValue> NQTransformValue(std::optional<std::string_view> from,
                                                  std::optional<_nqTransformValue> defaultValue);
