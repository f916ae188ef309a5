#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

// How much a picture is shrunk before upload; a higher number is a smaller picture.
enum class NQImageUploadResolutionType : uint8_t {
    Actual = 0, // no resizing
    Large = 1,
    Medium = 2,
    Small = 3,
};

inline constexpr NQImageUploadResolutionType NQImageUploadResolutionTypeDefaultValue =
    NQImageUploadResolutionType::Large;

// The smaller of two resolutions: the numerically larger value.
constexpr NQImageUploadResolutionType
NQImageUploadResolutionTypeSmallestResolution(NQImageUploadResolutionType a, NQImageUploadResolutionType b) {
    return static_cast<uint8_t>(a) >= static_cast<uint8_t>(b) ? a : b;
}

enum class NQImageUploadSizeType : uint8_t {
    InKBs = 0,
    InDimensions = 1,
};

// Only 0 and 1 make a size type.
std::optional<NQImageUploadSizeType> NQImageUploadSizeTypeFromRawValue(uint64_t rawValue);

// The target sizes of uploaded pictures, for the resolutions large, medium and
// small, and the default resolution. The sizes are given by a subclass, as
// file sizes (NQApplicationImageUploadInKBsSettings) or as pixel dimensions
// (NQApplicationImageUploadInDimensionsSettings).
class NQApplicationImageUploadSettings : public NQObject, public NQCoding {
public:
    NQ_OBJECT_CLASS(NQApplicationImageUploadSettings)

    NQApplicationImageUploadSettings() = default;
    explicit NQApplicationImageUploadSettings(NQImageUploadResolutionType defaultResolution)
        : _imageUploadDefaultResolution(defaultResolution) {}

    NQImageUploadResolutionType imageUploadDefaultResolution() const { return _imageUploadDefaultResolution; }
    virtual NQImageUploadSizeType imageUploadSizeType() const = 0;

    // The sizes of the settings document's "ModelProperties" object (absent
    // allowed): "@LargeImageUploadSize", "@MediumImageUploadSize" and
    // "@SmallImageUploadSize". The first of them present decides the kind:
    // with a lower-case "x" ("800x600") dimensions, else kilobytes. Never none.
    static std::shared_ptr<NQApplicationImageUploadSettings>
    imageUploadSettingsFromMetadata(const NQValue& modelProperties);

    // "actual", "large", "medium", "small" (exact); anything else gives none.
    static std::optional<NQImageUploadResolutionType>
    imageUploadReslution(const std::optional<std::string_view>& text);
    // The same with the default resolution for none.
    static NQImageUploadResolutionType
    imageUploadReslutionFromMetadataValue(const std::optional<std::string_view>& text);

    // "defRes.nq"; a value outside 0...255 gives no object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // A size read back from a cache file, which comes from outside: none (the
    // archive is refused) when it is negative, not finite or above the largest
    // value given; a missing or non-numeric size reads as 0.
    static std::optional<double> decodedSize(const std::optional<double>& value, double largest);

private:
    NQImageUploadResolutionType _imageUploadDefaultResolution = NQImageUploadResolutionTypeDefaultValue;
};
