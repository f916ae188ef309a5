#include "NQObjectsModel/application/NQApplicationImageUploadInDimensionsSettings.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQApplicationImageUploadInDimensionsSettings)

namespace {

NQValue encodedDimensions(NQImageUploadDimensions dimensions) {
    return NQValue::array({NQValue::real(dimensions.width), NQValue::real(dimensions.height)});
}

NQImageUploadDimensions decodedDimensions(NQKeyedUnarchiver& coder, std::string_view key) {
    NQValue value = coder.decodeValue(key);
    if (value.size() != 2 || !value.isArray()) {
        return {};
    }
    return {value.at(0).asDouble().value_or(0), value.at(1).asDouble().value_or(0)};
}

} // namespace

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
    _largeImageSizeInDimensions = decodedDimensions(coder, "lImgSizeInDim.nq");
    _mediumImageSizeInDimensions = decodedDimensions(coder, "mImgSizeInDim.nq");
    _smallImageSizeInDimensions = decodedDimensions(coder, "sImgSizeInDim.nq");
    return true;
}
