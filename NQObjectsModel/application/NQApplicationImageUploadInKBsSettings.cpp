/*
 * Archives and restores upload sizes given in kilobytes, with the base class part handled first in
 * both directions. Sizes are held as float but stored as double, so reading checks the range
 * before it narrows them.
 */
#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <limits>

NQ_REGISTER_CODING_CLASS(NQApplicationImageUploadInKBsSettings)

void NQApplicationImageUploadInKBsSettings::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQApplicationImageUploadSettings::encodeWithCoder(coder);
    coder.encodeDouble(_largeImageSizeInKBs, "lImgSizeInKBs.nq");
    coder.encodeDouble(_mediumImageSizeInKBs, "mImgSizeInKBs.nq");
    coder.encodeDouble(_smallImageSizeInKBs, "sImgSizeInKBs.nq");
}

bool NQApplicationImageUploadInKBsSettings::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQApplicationImageUploadSettings::initWithCoder(coder)) {
        return false;
    }
    // The limit is that of float, since converting a double beyond it would be undefined: 1e39 is
    // refused because the largest float is about 3.4e38.
    constexpr double largest = std::numeric_limits<float>::max();
    std::optional<double> large = decodedSize(coder.decodeDouble("lImgSizeInKBs.nq"), largest);
    std::optional<double> medium = decodedSize(coder.decodeDouble("mImgSizeInKBs.nq"), largest);
    std::optional<double> small = decodedSize(coder.decodeDouble("sImgSizeInKBs.nq"), largest);
    // Nothing is assigned until all three sizes are accepted, so no mixture of old and new sizes
    // can arise.
    if (!large || !medium || !small) {
        return false;
    }
    _largeImageSizeInKBs = static_cast<float>(*large);
    _mediumImageSizeInKBs = static_cast<float>(*medium);
    _smallImageSizeInKBs = static_cast<float>(*small);
    return true;
}
