/*
 * Describes upload targets as file sizes in kilobytes for large, medium and small. The sizes come
 * from the defaults, a constructor or an archive, and no setter changes them afterwards. The size
 * type tells holders of the base class which kind of target they have.
 */
#pragma once

#include "NQObjectsModel/application/NQApplicationImageUploadSettings.h"

// Target sizes of uploaded pictures as file sizes in kilobytes.
class NQApplicationImageUploadInKBsSettings : public NQApplicationImageUploadSettings {
public:
    NQ_OBJECT_CLASS(NQApplicationImageUploadInKBsSettings)

    static constexpr float defaultLargeImageSizeInKBs = 512;
    // The defaults halve at each step, 512, 256, 128, and also stand in for metadata texts that
    // give no usable size.
    static constexpr float defaultMediumImageSizeInKBs = 256;
    static constexpr float defaultSmallImageSizeInKBs = 128;

    // Default resolution large, sizes 512, 256 and 128.
    NQApplicationImageUploadInKBsSettings() = default;
    // Sets only the resolution; the sizes come from the member initialisers.
    explicit NQApplicationImageUploadInKBsSettings(NQImageUploadResolutionType defaultResolution)
        : NQApplicationImageUploadSettings(defaultResolution) {}
    // Takes the sizes unchecked; text from metadata has been through its range check before it
    // arrives here.
    NQApplicationImageUploadInKBsSettings(NQImageUploadResolutionType defaultResolution,
                                          float largeImageSizeInKBs, float mediumImageSizeInKBs,
                                          float smallImageSizeInKBs)
        : NQApplicationImageUploadSettings(defaultResolution), _largeImageSizeInKBs(largeImageSizeInKBs),
          _mediumImageSizeInKBs(mediumImageSizeInKBs), _smallImageSizeInKBs(smallImageSizeInKBs) {}

    NQImageUploadSizeType imageUploadSizeType() const override { return NQImageUploadSizeType::InKBs; }
    float largeImageSizeInKBs() const { return _largeImageSizeInKBs; }
    float mediumImageSizeInKBs() const { return _mediumImageSizeInKBs; }
    float smallImageSizeInKBs() const { return _smallImageSizeInKBs; }

    // "lImgSizeInKBs.nq", "mImgSizeInKBs.nq", "sImgSizeInKBs.nq"; a missing size
    // decodes as 0, a negative, non-finite or too large one gives no object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // After false the object should not be used: the resolution may already come from the archive
    // while the sizes do not.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    float _largeImageSizeInKBs = defaultLargeImageSizeInKBs;
    float _mediumImageSizeInKBs = defaultMediumImageSizeInKBs;
    float _smallImageSizeInKBs = defaultSmallImageSizeInKBs;
};
