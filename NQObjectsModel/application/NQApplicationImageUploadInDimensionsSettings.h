/*
 * Describes upload targets as pixel dimensions, one pair each for large, medium and small. The
 * settings start from default squares, which a constructor or initWithCoder can replace; there are
 * no setters. Code that holds only the base class can tell from the size type that it has
 * dimensions and not kilobytes.
 */
#pragma once

#include "NQObjectsModel/application/NQApplicationImageUploadSettings.h"

// Width and height of a picture in pixels.
struct NQImageUploadDimensions {
    // Zero on both sides is also what decoding gives for a missing size, so a reader of the sizes
    // must be ready for it.
    double width = 0;
    double height = 0;

    static constexpr NQImageUploadDimensions square(double side) { return {side, side}; }
    // Compares both sides exactly, without a tolerance, so 512 x 256 and 256 x 512 differ.
    friend bool operator==(const NQImageUploadDimensions&, const NQImageUploadDimensions&) = default;
};

// Target sizes of uploaded pictures as pixel dimensions.
class NQApplicationImageUploadInDimensionsSettings : public NQApplicationImageUploadSettings {
public:
    NQ_OBJECT_CLASS(NQApplicationImageUploadInDimensionsSettings)

    static constexpr double defaultLargeImageSide = 1024;
    // Each default side is half the one before: 1024, 512, 256. The metadata parser uses the same
    // constants when a text is missing or is not made of two pieces.
    static constexpr double defaultMediumImageSide = 512;
    static constexpr double defaultSmallImageSide = 256;

    // Default resolution large, squares of 1024, 512 and 256.
    NQApplicationImageUploadInDimensionsSettings() = default;
    // The sizes keep the default squares from the member initialisers below.
    explicit NQApplicationImageUploadInDimensionsSettings(NQImageUploadResolutionType defaultResolution)
        : NQApplicationImageUploadSettings(defaultResolution) {}
    // Stores the sizes without checking them; the metadata parser and initWithCoder do their range
    // checks before a size gets into the object.
    NQApplicationImageUploadInDimensionsSettings(NQImageUploadResolutionType defaultResolution,
                                                 NQImageUploadDimensions largeImageSizeInDimensions,
                                                 NQImageUploadDimensions mediumImageSizeInDimensions,
                                                 NQImageUploadDimensions smallImageSizeInDimensions)
        : NQApplicationImageUploadSettings(defaultResolution),
          _largeImageSizeInDimensions(largeImageSizeInDimensions),
          _mediumImageSizeInDimensions(mediumImageSizeInDimensions),
          _smallImageSizeInDimensions(smallImageSizeInDimensions) {}

    // The value is fixed by the class and is not archived by encodeWithCoder.
    NQImageUploadSizeType imageUploadSizeType() const override { return NQImageUploadSizeType::InDimensions; }
    NQImageUploadDimensions largeImageSizeInDimensions() const { return _largeImageSizeInDimensions; }
    NQImageUploadDimensions mediumImageSizeInDimensions() const { return _mediumImageSizeInDimensions; }
    NQImageUploadDimensions smallImageSizeInDimensions() const { return _smallImageSizeInDimensions; }

    // "lImgSizeInDim.nq", "mImgSizeInDim.nq", "sImgSizeInDim.nq", each [width, height];
    // a missing size decodes as 0 x 0, a negative or non-finite side gives no object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // A member and not a free function, because it needs the protected decodedSize of the base
    // class. None means that the archive must be refused.
    static std::optional<NQImageUploadDimensions> decodedDimensions(NQKeyedUnarchiver& coder, std::string_view key);

    NQImageUploadDimensions _largeImageSizeInDimensions =
        NQImageUploadDimensions::square(defaultLargeImageSide);
    NQImageUploadDimensions _mediumImageSizeInDimensions =
        NQImageUploadDimensions::square(defaultMediumImageSide);
    NQImageUploadDimensions _smallImageSizeInDimensions =
        NQImageUploadDimensions::square(defaultSmallImageSide);
};
