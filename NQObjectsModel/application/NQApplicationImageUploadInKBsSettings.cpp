#include "NQObjectsModel/application/NQApplicationImageUploadInKBsSettings.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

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
    _largeImageSizeInKBs = static_cast<float>(coder.decodeDouble("lImgSizeInKBs.nq").value_or(0));
    _mediumImageSizeInKBs = static_cast<float>(coder.decodeDouble("mImgSizeInKBs.nq").value_or(0));
    _smallImageSizeInKBs = static_cast<float>(coder.decodeDouble("sImgSizeInKBs.nq").value_or(0));
    return true;
}
