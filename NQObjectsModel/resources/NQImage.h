#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/ui/NQEdgeInsets.h"
#include "NQObjectsModel/model/NQModelObject.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/resources/NQImageRenderingMode.h"
#include "NQObjectsModel/resources/NQImageType.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQLocalizedImageObject;

// What every image of a catalogue answers, whether it is a whole image
// (NQLocalizedImageObject, answering from its current variant) or one of its
// variants (NQImageVariant): its location, kind, drawing properties and the
// file names it has inside the application package. Only those two classes
// are ever made.
class NQImage : public NQNamedElement, public NQModelObject {
public:
    NQ_OBJECT_CLASS(NQImage)

    // A scale suffix that ends a name.
    struct ScaleSuffixInfo {
        // "@", whole scales, the platform's form ("@2x"); or "-", whole or
        // decimal scales with "_" for the point, this system's form ("-1_5x").
        enum class Kind : uint8_t {
            native = 0,
            nq = 1,
        };

        // Byte offset of the marker ("@" or "-") in the name; the suffix runs to the end.
        std::size_t location = 0;
        std::size_t length = 0;
        // Always above 0.
        double scale = 0;
        Kind kind = Kind::native;

        bool operator==(const ScaleSuffixInfo&) const = default;
    };

    // The suffix for the scale: "@2x" (native, the integer part), "-2x" or
    // "-1_5x" (nq). Empty for a scale not above 0, not finite, or too large to write.
    static std::string scaleSuffix(double scale, ScaleSuffixInfo::Kind kind);
    // The suffix that ends the name, of the kind asked for (either without one).
    static std::optional<ScaleSuffixInfo>
    scanScaleSuffix(std::string_view name, std::optional<ScaleSuffixInfo::Kind> kind = std::nullopt);

    // Images are made by the catalogue reader only: always the error "Deprecated".
    static NQResult<std::shared_ptr<NQImage>> imageWithMetadata(const NQValue& metadata);

    // The whole image: a variant's owner (none once it is gone), or the image itself.
    virtual std::shared_ptr<NQLocalizedImageObject> imageObject() const = 0;
    virtual std::string location() const = 0;
    // The image object's; internal when there is none.
    virtual NQImageType type() const;
    virtual std::optional<std::string> guid() const;
    virtual NQImageRenderingMode renderingMode() const = 0;
    virtual std::optional<NQEdgeInsets> scalableEdgeInsets() const = 0;
    virtual bool flipsForRTL() const = 0;

    // The file name inside the application package: empty for an external
    // image, else baseInternalName().
    virtual std::string internalName() const;
    // The internal name built from the image's name, its location and the
    // scale and options of the variant that answers for it.
    virtual std::string baseInternalName() const = 0;
    // internalName with the native suffix for scale 2 (3 for HD); empty for an external image.
    std::string internalNameRetina() const;
    std::string internalNameRetinaHD() const;
    // internalName with the suffix just before its last "." (at the end without one).
    std::string internalNameWithScaleSuffix(std::string_view suffix) const;
    // The same for an internal name already read.
    static std::string nameWithScaleSuffix(std::string name, std::string_view suffix);

    // The model of the image object's catalogue, else the fallback model.
    std::shared_ptr<NQModel> nqModel() const override;

    // No object without a name.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQImage() = default;
    explicit NQImage(std::string name);

private:
    std::string internalNameForScale(double scale) const;
};
