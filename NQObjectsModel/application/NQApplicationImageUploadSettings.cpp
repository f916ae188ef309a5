/*
 * Turns metadata texts into one of the two kinds of upload settings and holds the archive code
 * that both share. The first size text present picks the kind, and all three texts are then read
 * as that kind, with defaults for the missing ones. Metadata is read leniently, so a bad text
 * still gives settings, while the archive path is strict and a bad size refuses the object.
 */
#include "NQObjectsModel/application/NQApplicationImageUploadSettings.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/application/NQApplicationImageUploadInDimensionsSettings.h"
#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"
#include "NQObjectsModel/application/NQStringComponents.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A size of the settings: a finite number that is not negative. Anything else
// (no number, "-1", a number beyond the range) is no size.
std::optional<double> sizeFromText(std::string_view text) {
    std::optional<double> number = NQUtilities::doubleNumberFromValue(NQValue::string(text));
    // The finiteness test is needed beside the sign test, because infinity and NaN both pass "not
    // below zero".
    if (!number || !std::isfinite(*number) || *number < 0) {
        return std::nullopt;
    }
    return number;
}

// "<width>x<height>"; one side that is no size gives 0 for that side, any
// other number of pieces the default square.
NQImageUploadDimensions dimensionsFromText(const std::optional<std::string>& text, double defaultSide) {
    if (!text) {
        return NQImageUploadDimensions::square(defaultSide);
    }
    // "800x600" gives two pieces; "1x2x3" gives three and so the default square. The pieces are
    // views into the text, which outlives them here.
    std::vector<std::string_view> pieces = NQComponentsSeparatedByCharacter(*text, 'x');
    if (pieces.size() != 2) {
        return NQImageUploadDimensions::square(defaultSide);
    }
    // "-1x600" becomes 0 x 600: the good side is kept and the default is not used.
    return {sizeFromText(pieces[0]).value_or(0), sizeFromText(pieces[1]).value_or(0)};
}

float kilobytesFromText(const std::optional<std::string>& text, float defaultSize) {
    if (!text) {
        return defaultSize;
    }
    std::optional<double> size = sizeFromText(*text);
    // A text that is no size gives the default here, not 0 as for a side of the dimensions. The
    // upper limit keeps the conversion to float below within its range.
    if (!size || *size > static_cast<double>(std::numeric_limits<float>::max())) {
        return defaultSize;
    }
    return static_cast<float>(*size);
}

} // namespace

std::optional<NQImageUploadSizeType> NQImageUploadSizeTypeFromRawValue(uint64_t rawValue) {
    // The full 64-bit number is compared before the cast, so 256 is refused and not cut down to 0.
    // The test relies on InDimensions being the highest value with no gaps below it; a new size
    // type has to keep to that or change the test.
    if (rawValue > static_cast<uint64_t>(NQImageUploadSizeType::InDimensions)) {
        return std::nullopt;
    }
    return static_cast<NQImageUploadSizeType>(rawValue);
}

std::shared_ptr<NQApplicationImageUploadSettings>
NQApplicationImageUploadSettings::imageUploadSettingsFromMetadata(const NQValue& modelProperties) {
    // The order large, medium, small matters twice: it decides which text picks the kind, and the
    // indexes below depend on it.
    const std::array<std::optional<std::string>, 3> texts = {
        NQUtilities::nonEmptyStringFromObject(modelProperties["@LargeImageUploadSize"]),
        NQUtilities::nonEmptyStringFromObject(modelProperties["@MediumImageUploadSize"]),
        NQUtilities::nonEmptyStringFromObject(modelProperties["@SmallImageUploadSize"]),
    };
    const std::optional<std::string>* first = nullptr;
    for (const auto& text : texts) {
        if (text) {
            first = &text;
            break;
        }
    }
    // The size properties say nothing about the resolution, so the settings made here carry the
    // default one.
    constexpr NQImageUploadResolutionType resolution = NQImageUploadResolutionTypeDefaultValue;
    using KBs = NQApplicationImageUploadInKBsSettings;
    using Dimensions = NQApplicationImageUploadInDimensionsSettings;
    // With large "800x600" and medium "256" the kind is dimensions, and "256", having no two
    // pieces, gives the 512 square. With no text at all the result is kilobytes with its three
    // defaults.
    if (first && (*first)->find('x') != std::string::npos) {
        return std::make_shared<Dimensions>(resolution,
                                            dimensionsFromText(texts[0], Dimensions::defaultLargeImageSide),
                                            dimensionsFromText(texts[1], Dimensions::defaultMediumImageSide),
                                            dimensionsFromText(texts[2], Dimensions::defaultSmallImageSide));
    }
    return std::make_shared<KBs>(resolution, kilobytesFromText(texts[0], KBs::defaultLargeImageSizeInKBs),
                                 kilobytesFromText(texts[1], KBs::defaultMediumImageSizeInKBs),
                                 kilobytesFromText(texts[2], KBs::defaultSmallImageSizeInKBs));
}

std::optional<NQImageUploadResolutionType>
NQApplicationImageUploadSettings::imageUploadReslution(const std::optional<std::string_view>& text) {
    if (!text) {
        return std::nullopt;
    }
    if (*text == "actual") {
        return NQImageUploadResolutionType::Actual;
    }
    if (*text == "large") {
        return NQImageUploadResolutionType::Large;
    }
    if (*text == "medium") {
        return NQImageUploadResolutionType::Medium;
    }
    if (*text == "small") {
        return NQImageUploadResolutionType::Small;
    }
    return std::nullopt;
}

NQImageUploadResolutionType NQApplicationImageUploadSettings::imageUploadReslutionFromMetadataValue(
    const std::optional<std::string_view>& text) {
    // A missing text and an unknown one both end as Large, so a caller that must tell them from a
    // real "large" needs imageUploadReslution.
    return imageUploadReslution(text).value_or(NQImageUploadResolutionTypeDefaultValue);
}

std::optional<double> NQApplicationImageUploadSettings::decodedSize(const std::optional<double>& value,
                                                                  double largest) {
    if (!value) {
        // Zero, not none: a missing size is accepted, and only a present but unacceptable one
        // refuses the archive.
        return 0.0;
    }
    // NaN has to be caught by the finiteness test, as both comparisons are false for it.
    if (!std::isfinite(*value) || *value < 0 || *value > largest) {
        return std::nullopt;
    }
    return value;
}

void NQApplicationImageUploadSettings::encodeWithCoder(NQKeyedArchiver& coder) const {
    // The enumerator's number is what gets stored, so renumbering NQImageUploadResolutionType
    // would change the meaning of existing archives.
    coder.encodeInteger(static_cast<uint8_t>(_imageUploadDefaultResolution), "defRes.nq");
}

bool NQApplicationImageUploadSettings::initWithCoder(NQKeyedUnarchiver& coder) {
    std::optional<uint8_t> resolution = NQDecodeOptionalUInt8(coder, "defRes.nq");
    // The subclasses call this method first and stop when it fails, so no size is read after a
    // refused resolution.
    if (!resolution) {
        return false;
    }
    _imageUploadDefaultResolution = static_cast<NQImageUploadResolutionType>(*resolution);
    return true;
}
