#pragma once

#include "NQObjectsModel/resources/NQImage.h"
#include "NQObjectsModel/resources/NQImageVariantRecord.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// One file of an image: its record, and a weak link to the image that owns
// it. Its name is the image's name. Archived under "variant.nq" (the record
// as JSON) and "imageObject.nq" (the owner, conditionally).
class NQImageVariant : public NQImage {
public:
    NQ_OBJECT_CLASS(NQImageVariant)

    // The empty instance that an archive fills.
    NQImageVariant() = default;
    NQImageVariant(std::string name, NQImageVariantRecord variant);

    // The internal file name of a variant: the location with the image's
    // name, the nq suffix of the scale and the extension recognised at its
    // end (the name part keeps its case for an option variant inside a
    // folder; everything else lower-cased), "/" and "." turned into "_".
    static std::string variantInternalName(std::string_view imageName, std::string_view location,
                                           std::optional<double> scale,
                                           const std::optional<NQImageVariantOptions>& options);

    const NQImageVariantRecord& variant() const { return _variant; }
    const std::optional<NQImageVariantOptions>& options() const { return _variant.options; }
    std::optional<double> scale() const { return _variant.scale; }
    // Whether the owner's current variant is this one (computed on the main thread when needed).
    bool isCurrentVariant() const;

    std::shared_ptr<NQLocalizedImageObject> imageObject() const override { return _imageObject.lock(); }
    std::string location() const override { return _variant.location; }
    // Automatic for a raw value above 2.
    NQImageRenderingMode renderingMode() const override;
    std::optional<NQEdgeInsets> scalableEdgeInsets() const override { return _variant.scalableEdgeInsets; }
    bool flipsForRTL() const override { return _variant.flipsForRTL; }
    // Computed on first use and kept for the life of the variant.
    std::string internalName() const override;
    std::string baseInternalName() const override;

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    friend class NQLocalizedImageObject;
    void setImageObject(const std::shared_ptr<NQLocalizedImageObject>& imageObject) {
        _imageObject = imageObject;
    }

    std::weak_ptr<NQLocalizedImageObject> _imageObject;
    NQImageVariantRecord _variant;
    mutable std::once_flag _internalNameOnce;
    mutable std::string _cachedInternalName;
};
