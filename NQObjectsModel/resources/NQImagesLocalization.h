#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class NQImage;
class NQLocalizedImageObject;

// The images of one language and one style object, keyed by lower-cased
// name, and the lookup that turns an image name (or GUID) from metadata into
// what the user interface shows: an image it can draw at once (embedded) or
// a URL to fetch.
//
// A lookup first makes a short list of names to try from the requested name
// (scale suffix and file extension removed), and looks those up. A known
// image resolves through its object: an external image's location is its
// URL; an internal one comes from the host debugger's override, from the
// application package, or from a URL under the catalogue's resources
// location on the application server. An unknown name is still answered by
// the debugger's override, by a package image of that name, or by a URL
// built from the name under the current server.
//
// Built by the catalogue-document reader (NQImagesLocalization+Reader.cpp)
// on the load thread, or unarchived; immutable afterwards but for the GUID
// index, made once on first use. Lookups run on any thread.
class NQImagesLocalization : public NQModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQImagesLocalization)

    using ImagesByName = std::unordered_map<std::string, std::shared_ptr<NQLocalizedImageObject>>;

    // What a lookup may answer.
    struct ImageOrURLLoadOptions {
        int64_t rawValue = 0;

        static const ImageOrURLLoadOptions embeddedImage;
        static const ImageOrURLLoadOptions url;
        // The image object itself, beside the result.
        static const ImageOrURLLoadOptions nqImage;
        static const ImageOrURLLoadOptions all;

        bool contains(ImageOrURLLoadOptions other) const {
            return (rawValue & other.rawValue) == other.rawValue;
        }
        bool isEmpty() const { return rawValue == 0; }
        ImageOrURLLoadOptions operator|(ImageOrURLLoadOptions other) const {
            return {rawValue | other.rawValue};
        }
        ImageOrURLLoadOptions removing(ImageOrURLLoadOptions other) const {
            return {rawValue & ~other.rawValue};
        }
        friend bool operator==(ImageOrURLLoadOptions, ImageOrURLLoadOptions) = default;
    };

    // The result of a lookup: an embedded image or a URL.
    using ImageOrURL = std::variant<NQPlatformImage, NQURL>;
    // The result, and the image object found when the options asked for it.
    using ImageOrURLLookup = std::pair<std::optional<ImageOrURL>, std::shared_ptr<NQImage>>;

    // The empty instance that an archive fills; catalogues are made by the
    // reader (or create) and by unarchiving.
    NQImagesLocalization() = default;
    static std::shared_ptr<NQImagesLocalization> create(std::optional<std::string> language,
                                                        std::optional<std::string> styleObjectName,
                                                        std::optional<NQURL> resourcesLocation,
                                                        ImagesByName imagesByLowercaseName);

    // ---- The catalogue document (NQImagesLocalization+Reader.cpp) ----

    // The catalogue of one images-localization document (named fileName,
    // which only the messages use), its images linked to it; the first fault
    // of the document is the error.
    static NQResult<std::shared_ptr<NQImagesLocalization>>
    imagesLocalizationFromMetadata(const NQValue& metadata, const std::optional<std::string>& fileName);
    // The model error of a fault of the document, logged as the load logs
    // metadata errors; the message is its description only while developer
    // information is shown (else it goes to the log only).
    static NQError metadataLoadingError(const NQValue& metadata, const std::optional<std::string>& message);

    // ---- Fields ----

    const std::optional<std::string>& language() const { return _language; }
    const std::optional<std::string>& styleObjectName() const { return _styleObjectName; }
    const std::optional<std::string>& theme() const { return _styleObjectName; }
    // A location without scheme, relative to the application server.
    const std::optional<NQURL>& resourcesLocation() const { return _resourcesLocation; }
    const ImagesByName& imagesByLowercaseName() const { return _imagesByLowercaseName; }

    // ---- Lookups (NQImagesLocalization+Lookup.cpp) ----

    // The names to try for a requested name, in order (their case kept):
    // none for an empty name or a URL with a scheme; the name alone when it
    // does not parse as a URL; else its last path component without a scale
    // suffix (an nq-kind suffix also tried with it), and the same without the
    // extension, those first when the extension is an image file's.
    static std::vector<std::string> lookupNames(std::string_view imageName);

    ImageOrURLLookup imageOrURL(std::string_view name, ImageOrURLLoadOptions loadOptions) const;
    // The out-parameters given say what the caller can use; each given one is
    // set (the image object one always, none when there is none).
    void imageOrURLForName(std::string_view name, std::optional<NQPlatformImage>* image,
                           std::optional<NQURL>* url, std::shared_ptr<NQImage>* nqImage) const;
    // The image whose lower-cased name is the name lower-cased (nothing removed from it).
    virtual std::shared_ptr<NQLocalizedImageObject> nqImageForName(std::string_view name) const;
    // The image of that GUID (compared exactly), through nqImageForName of its name.
    std::shared_ptr<NQLocalizedImageObject> nqImageForGuid(std::string_view guid) const;
    // The URL a lookup asking for a URL alone answers, or none.
    virtual std::optional<NQURL> urlForImageName(std::string_view name) const;
    std::optional<NQURL> urlForImageGuid(std::string_view guid) const;
    // The embedded image a lookup asking for an image alone answers (its
    // drawing properties applied), or none.
    std::optional<NQPlatformImage> imageForName(std::string_view name) const;

    // ---- Image objects resolving themselves ----
    // (What a variant or an image object answers through its image object's catalogue.)

    // With every option and no alternative name; none without image object or catalogue.
    static std::optional<ImageOrURL> imageOrURLOfImage(const NQImage& image);
    // The same, an embedded image with the image's drawing properties applied.
    static std::optional<ImageOrURL> imageWithPropertiesAppliedOrURLOfImage(const NQImage& image);
    // The given out-parameters say what the caller can use; both are cleared first.
    static void imageOrURLOfImage(const NQImage& image, std::optional<NQPlatformImage>* embeddedImage,
                                  std::optional<NQURL>* url);
    static void imageWithPropertiesAppliedOrURLOfImage(const NQImage& image,
                                                       std::optional<NQPlatformImage>* embeddedImage,
                                                       std::optional<NQURL>* url);

    // ---- Archiving ----

    // "imagesByLowercaseName.nq" is required; the GUID index is never archived.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    const std::unordered_map<std::string, std::string>& imageNamesByGuid() const;
    // One image object (or variant) of this catalogue.
    static std::optional<ImageOrURL> resolveImageOrURL(const NQImage& image,
                                                       ImageOrURLLoadOptions loadOptions,
                                                       const std::optional<std::string>& alternativeName);
    static std::optional<NQURL> internalImageURL(ImageOrURLLoadOptions loadOptions, const NQImage& image,
                                                 const NQModel& model);
    // The URL of a name the catalogue does not hold.
    static std::optional<NQURL> fallbackURL(std::string_view imageName);

    std::optional<std::string> _language;
    std::optional<std::string> _styleObjectName;
    std::optional<NQURL> _resourcesLocation;
    ImagesByName _imagesByLowercaseName;
    mutable std::once_flag _imageNamesByGuidOnce;
    mutable std::unordered_map<std::string, std::string> _imageNamesByGuid;
};
