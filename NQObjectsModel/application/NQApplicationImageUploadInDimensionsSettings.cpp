/*
 * Archives and restores upload sizes given as width and height. Each size is stored as a
 * two-number array under its own key, after the part written by the base class. Reading goes in
 * the same order and tells a missing size, which becomes 0 x 0, from an unacceptable one, which
 * makes the whole restore fail.
 */
#include "NQObjectsModel/application/NQApplicationImageUploadInDimensionsSettings.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <limits>

NQ_REGISTER_CODING_CLASS(NQApplicationImageUploadInDimensionsSettings)

namespace {

// Width comes first; decodedDimensions relies on this order.
NQValue encodedDimensions(NQImageUploadDimensions dimensions) {
    return NQValue::array({NQValue::real(dimensions.width), NQValue::real(dimensions.height)});
}

} // namespace

std::optional<NQImageUploadDimensions>
NQApplicationImageUploadInDimensionsSettings::decodedDimensions(NQKeyedUnarchiver& coder, std::string_view key) {
    NQValue value = coder.decodeValue(key);
    // Any value that is not an array of exactly two elements is treated as a missing size, not as
    // an error.
    if (value.size() != 2 || !value.isArray()) {
        return NQImageUploadDimensions{};
    }
    // With the largest double as the limit, only the sign and finiteness of a side can refuse it:
    // [800, -1] gives none.
    constexpr double largest = std::numeric_limits<double>::max();
    std::optional<double> width = decodedSize(value.at(0).asDouble(), largest);
    std::optional<double> height = decodedSize(value.at(1).asDouble(), largest);
    if (!width || !height) {
        return std::nullopt;
    }
    return NQImageUploadDimensions{*width, *height};
}

void NQApplicationImageUploadInDimensionsSettings::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQApplicationImageUploadSettings::encodeWithCoder(coder);
    coder.encodeValue(encodedDimensions(_largeImageSizeInDimensions), "lImgSizeInDim.nq");
    coder.encodeValue(encodedDimensions(_mediumImageSizeInDimensions), "mImgSizeInDim.nq");
    coder.encodeValue(encodedDimensions(_smallImageSizeInDimensions), "sImgSizeInDim.nq");
}

bool NQApplicationImageUploadInDimensionsSettings::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQApplicationImageUploadSettings::initWithCoder(coder)) {
        return false;
    }
    std::optional<NQImageUploadDimensions> large = decodedDimensions(coder, "lImgSizeInDim.nq");
    std::optional<NQImageUploadDimensions> medium = decodedDimensions(coder, "mImgSizeInDim.nq");
    std::optional<NQImageUploadDimensions> small = decodedDimensions(coder, "sImgSizeInDim.nq");
    // The sizes are assigned only after all three have been accepted, so a failure leaves them as
    // they were; the base part has been restored by then.
    if (!large || !medium || !small) {
        return false;
    }
    _largeImageSizeInDimensions = *large;
    _mediumImageSizeInDimensions = *medium;
    _smallImageSizeInDimensions = *small;
    return true;
}
