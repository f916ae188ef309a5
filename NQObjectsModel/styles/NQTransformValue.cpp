#include "NQObjectsModel/styles/NQTransformValue.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/bundle/NQPlatformValueReading.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/text/NQString.h"

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr std::size_t blockSize = 8;

struct KeywordValue {
    std::string_view keyword;
    float value;
    NQTransformUnit unit;
};

constexpr std::array<KeywordValue, 6> keywordValues{{
    {"center", 50, NQTransformUnit::Percent},
    {"middle", 50, NQTransformUnit::Percent},
    {"top", 0, NQTransformUnit::Dip},
    {"left", 0, NQTransformUnit::Dip},
    {"bottom", 100, NQTransformUnit::Percent},
    {"right", 100, NQTransformUnit::Percent},
}};

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where "dip" first appears in the text, in any case; npos when it does not.
std::size_t findDip(std::string_view text) {
    constexpr std::string_view marker = "dip";
    for (std::size_t start = 0; start + marker.size() <= text.size(); ++start) {
        bool matches = true;
        for (std::size_t i = 0; i < marker.size() && matches; ++i) {
            matches = asciiLower(text[start + i]) == marker[i];
        }
        if (matches) {
            return start;
        }
    }
    return std::string_view::npos;
}

// The leading number of a part of the text; none when it is beyond the range of a float.
std::optional<float> leadingNumber(std::string_view part) {
    const double reading = NQPlatformStringDoubleValue(part);
    if (std::fabs(reading) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(reading);
}

std::optional<_nqTransformValue> parsedValue(std::string_view text) {
    for (const KeywordValue& keyword : keywordValues) {
        if (NQString::equalsIgnoringCase(text, keyword.keyword)) {
            return NQTransformValueMake(keyword.value, keyword.unit);
        }
    }
    // Percent is tested first, so a text holding both markers is a percentage.
    NQTransformUnit unit = NQTransformUnit::Percent;
    std::size_t marker = text.find('%');
    if (marker == std::string_view::npos) {
        unit = NQTransformUnit::Dip;
        marker = findDip(text);
    }
    if (marker == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = leadingNumber(text.substr(0, marker));
    if (!number) {
        return std::nullopt;
    }
    return NQTransformValueMake(*number, unit);
}

bool isKnownUnit(uint8_t code) {
    return code == static_cast<uint8_t>(NQTransformUnit::Dip) ||
           code == static_cast<uint8_t>(NQTransformUnit::Percent) ||
           code == static_cast<uint8_t>(NQTransformUnit::Undefined);
}

} // namespace

const _nqTransformValue& _nqTransformValue::undefined() {
    static const _nqTransformValue value{0, NQTransformUnit::Undefined};
    return value;
}

std::optional<_nqTransformValue> _nqTransformValue::from(std::optional<std::string_view> value) {
    return NQTransformValue(value, std::nullopt);
}

void _nqTransformValue::encode(NQKeyedArchiver& coder, std::string_view key) const {
    const auto bits = std::bit_cast<uint32_t>(value);
    const std::array<uint8_t, blockSize> block{
        static_cast<uint8_t>(bits),
        static_cast<uint8_t>(bits >> 8),
        static_cast<uint8_t>(bits >> 16),
        static_cast<uint8_t>(bits >> 24),
        static_cast<uint8_t>(unit),
        0,
        0,
        0,
    };
    coder.encodeValue(NQValue::data(block), key);
}

std::optional<_nqTransformValue> _nqTransformValue::decode(NQKeyedUnarchiver& coder, std::string_view key) {
    const NQValue stored = coder.decodeValue(key);
    if (!stored.isData() || stored.asData().size() != blockSize) {
        return std::nullopt;
    }
    const auto block = stored.asData();
    if (!isKnownUnit(block[4])) {
        return std::nullopt;
    }
    const uint32_t bits = static_cast<uint32_t>(block[0]) | (static_cast<uint32_t>(block[1]) << 8) |
                          (static_cast<uint32_t>(block[2]) << 16) | (static_cast<uint32_t>(block[3]) << 24);
    return NQTransformValueMake(std::bit_cast<float>(bits), static_cast<NQTransformUnit>(block[4]));
}

_nqTransformValue NQTransformValueMake(float value, NQTransformUnit unit) {
    return {value, unit};
}

bool NQTransformValueIsUndefined(_nqTransformValue value) {
    return value.unit == NQTransformUnit::Undefined;
}

_nqTransformValue NQTransformValueFromString(std::optional<std::string_view> text) {
    return NQTransformValueFromStringWithDefault(text, _nqTransformValue::undefined());
}

_nqTransformValue NQTransformValueFromStringWithDefault(std::optional<std::string_view> text,
                                                        _nqTransformValue defaultValue) {
    if (!text || text->empty()) {
        return defaultValue;
    }
    return parsedValue(*text).value_or(defaultValue);
}

std::optional<_nqTransformValue> NQTransformValue(std::optional<std::string_view> from,
                                                  std::optional<_nqTransformValue> defaultValue) {
    const _nqTransformValue parsed = NQTransformValueFromString(from);
    if (NQTransformValueIsUndefined(parsed)) {
        return defaultValue;
    }
    return parsed;
}
