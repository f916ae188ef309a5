/*
 * Converts a variant record to JSON bytes and back, with one set of key constants so that both
 * directions agree on the names. Writing fills a dictionary, skips the optional parts that are
 * unset, and turns it into text and then bytes. Reading parses the bytes, checks the required keys
 * first and then each optional key that is present. Reading is all or nothing: one bad optional
 * value rejects the whole record instead of being dropped.
 */
#include "NQObjectsModel/resources/NQImageVariantRecord.h"

#include "NQFoundation/json/NQJSON.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::string_view locationKey = "location";
constexpr std::string_view optionsKey = "options";
constexpr std::string_view scaleKey = "scale";
constexpr std::string_view scalableEdgeInsetsKey = "scalableEdgeInsets";
constexpr std::string_view renderingModeRawValueKey = "renderingModeRawValue";
constexpr std::string_view flipsForRTLKey = "flipsForRTL";

bool isFinite(const NQEdgeInsets& insets) {
    return std::isfinite(insets.top) && std::isfinite(insets.left) && std::isfinite(insets.bottom) &&
           std::isfinite(insets.right);
}

std::optional<double> finiteNumber(const NQValue& value) {
    if (!value.isNumber()) {
        return std::nullopt;
    }
    const auto number = value.asDouble();
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// The elements are positional, so their order must stay the one jsonData() writes. One bad element
// makes the whole array none; no side is filled in with 0.
std::optional<NQEdgeInsets> insetsFromValue(const NQValue& value) {
    if (!value.isArray() || value.size() != 4) {
        return std::nullopt;
    }
    std::array<double, 4> numbers{};
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const auto number = finiteNumber(value.at(index));
        if (!number) {
            return std::nullopt;
        }
        numbers[index] = *number;
    }
    return NQEdgeInsets{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace

NQResult<std::vector<uint8_t>> NQImageVariantRecord::jsonData() const {
    NQValueDictionaryBuilder builder;
    builder.set(locationKey, NQValue::string(location));
    if (options) {
        builder.set(optionsKey, NQValueFromDesignSystemTokenOptions(*options));
    }
    // A NaN or infinite scale is dropped without an error, so such a record reads back with no
    // scale and does not compare equal to the one written.
    if (scale && std::isfinite(*scale)) {
        builder.set(scaleKey, NQValue::real(*scale));
    }
    if (scalableEdgeInsets && isFinite(*scalableEdgeInsets)) {
        const NQEdgeInsets& insets = *scalableEdgeInsets;
        builder.set(scalableEdgeInsetsKey,
                    NQValue::array({NQValue::real(insets.top), NQValue::real(insets.left),
                                    NQValue::real(insets.bottom), NQValue::real(insets.right)}));
    }
    builder.set(renderingModeRawValueKey, NQValue::unsignedInteger(renderingModeRawValue));
    builder.set(flipsForRTLKey, NQValue::boolean(flipsForRTL));
    auto text = NQJSON::stringify(builder.build());
    if (!text) {
        return std::unexpected(text.error());
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<NQImageVariantRecord> NQImageVariantRecord::fromJSONData(std::span<const uint8_t> data) {
    // The view covers the caller's bytes without a copy; its size, not a closing zero, bounds the
    // text.
    auto parsed = NQJSON::parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (!parsed || !parsed->isDictionary()) {
        return std::nullopt;
    }
    const NQValue& root = *parsed;
    const NQValue& location = root[locationKey];
    const auto rawValue =
        root[renderingModeRawValueKey].isInteger() ? root[renderingModeRawValueKey].asUInt64() : std::nullopt;
    const auto flips = root[flipsForRTLKey].asBoolean();
    // The range test has to come before the cast below: 256 would narrow to 0 and pass for a
    // record whose metadata gave no rendering mode.
    if (!location.isString() || !rawValue || *rawValue > std::numeric_limits<uint8_t>::max() || !flips) {
        return std::nullopt;
    }
    NQImageVariantRecord record;
    record.location = std::string(location.stringView());
    record.renderingModeRawValue = static_cast<uint8_t>(*rawValue);
    record.flipsForRTL = *flips;
    if (root.contains(optionsKey)) {
        record.options = NQDesignSystemTokenOptionsFromValue(root[optionsKey]);
        if (!record.options) {
            return std::nullopt;
        }
    }
    // contains() tells an absent key, which leaves the field unset, from a present one of the
    // wrong type: a scale of null rejects the record.
    if (root.contains(scaleKey)) {
        record.scale = finiteNumber(root[scaleKey]);
        if (!record.scale) {
            return std::nullopt;
        }
    }
    if (root.contains(scalableEdgeInsetsKey)) {
        record.scalableEdgeInsets = insetsFromValue(root[scalableEdgeInsetsKey]);
        if (!record.scalableEdgeInsets) {
            return std::nullopt;
        }
    }
    return record;
}
