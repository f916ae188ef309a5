// What a catalogue answers for an image name or GUID, and what an image
// object (or one of its variants) answers for itself through its catalogue.

#include "NQObjectsModel/resources/NQImagesLocalization.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQDebuggerModelService.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQObjectsModelServices.h"
#include "NQObjectsModel/resources/NQImageInternalCache.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQPlatformImage+NQObjectsModel.h"

#include <algorithm>
#include <array>

namespace {

using Options = NQImagesLocalization::ImageOrURLLoadOptions;
using ImageOrURL = NQImagesLocalization::ImageOrURL;

// Compared with the lower-cased extension of a requested name.
constexpr std::array<std::string_view, 11> imageFileExtensions = {
    "png", "jpg", "jpeg", "tiff", "tif", "gif", "bmp", "BMPf", "ico", "cur", "xbm",
};

// The extension is lower-cased first, so "PNG" and "png" give the same answer.
bool isImageFileExtension(std::string_view extension) {
    const std::string lowered = NQString::lowercase(extension);
    return std::find(imageFileExtensions.begin(), imageFileExtensions.end(), lowered) !=
           imageFileExtensions.end();
}

// The component without its scale suffix; an nq-kind suffix ("-2x") may
// also be part of the name itself, so the whole component follows.
std::vector<std::string> namesWithoutScaleSuffix(const std::string& component) {
    // The order of the result is the order of lookup. With an nq suffix, "icon-2x" gives "icon"
    // and then "icon-2x"; with another kind of suffix only the part before it is returned.
    std::optional<NQImage::ScaleSuffixInfo> suffix = NQImage::scanScaleSuffix(component);
    if (!suffix) {
        return {component};
    }
    std::vector<std::string> names;
    if (suffix->location > 0) {
        names.push_back(component.substr(0, suffix->location));
    }
    // A component that is nothing but a suffix has no shorter name, so it is kept whole and the
    // result is never empty.
    if (suffix->kind == NQImage::ScaleSuffixInfo::Kind::nq || names.empty()) {
        names.push_back(component);
    }
    return names;
}

// `first`, then the names of `second` that it lacks.
std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& second) {
    // Order matters because callers take the first name that matches; a name found in both lists
    // keeps its earlier place.
    for (const std::string& name : second) {
        if (std::find(first.begin(), first.end(), name) == first.end()) {
            first.push_back(name);
        }
    }
    return first;
}

bool hasScheme(std::string_view text) {
    std::optional<NQURL> url = NQURL::URLWithString(text);
    return url && url->isAbsolute();
}

std::optional<NQURL> urlFromText(const std::optional<std::string>& text) {
    return text ? NQURL::URLWithString(*text) : std::nullopt;
}

// The host's debugger, when one is registered and running.
std::shared_ptr<NQDebuggerModelService> activeDebugger() {
    // An inactive debugger counts as none, so callers need only a null test.
    auto debugger = NQObjectsModelServices::debuggerService();
    return debugger && debugger->isActive() ? debugger : nullptr;
}

std::shared_ptr<NQImagesLocalization> catalogueOf(const NQLocalizedImageObject& imageObject) {
    return imageObject.localization();
}

// Inside the prototyping host no image is embedded.
Options withoutEmbeddedImagesInPrototyping(Options options) {
    // Removing the flag can leave the options empty: a request for an embedded image alone then
    // ends at the caller's isEmpty() test with no result.
    return NQUtilities::isZMW() ? options.removing(Options::embeddedImage) : options;
}

// None stands both for no result at all and for a result that holds the other type.
template <typename T> std::optional<T> alternative(const std::optional<ImageOrURL>& result) {
    if (result && std::holds_alternative<T>(*result)) {
        return std::get<T>(*result);
    }
    return std::nullopt;
}

} // namespace

// Turns a requested name into the candidates to try, best first. Folders are dropped, and both the
// scale suffix and the extension may or may not belong to the name. "logo.png" gives "logo", then
// "logo.png"; "logo.v2" gives "logo.v2", then "logo", because "v2" is not an image extension. An
// empty list means that there is no name to look up.
std::vector<std::string> NQImagesLocalization::lookupNames(std::string_view imageName) {
    if (imageName.empty()) {
        return {};
    }
    std::optional<NQURL> url = NQURL::URLWithString(imageName);
    // Text that does not parse as a URL can still be the name of an image, so it is tried
    // unchanged.
    if (!url) {
        return {std::string(imageName)};
    }
    // A full URL is not a name. The empty list sends imageOrURL() to its branch for absolute URLs.
    if (url->isAbsolute()) {
        return {};
    }
    const std::string component = url->lastPathComponent();
    if (component.empty()) {
        return {};
    }
    std::vector<std::string> first = namesWithoutScaleSuffix(component);
    const std::string extension = url->pathExtension();
    // The substr below counts back from the end of the component, so it is right only when the
    // component really ends with a dot and this extension.
    if (extension.empty() || !component.ends_with("." + extension)) {
        return first;
    }
    const std::string withoutExtension = component.substr(0, component.size() - extension.size() - 1);
    if (withoutExtension.empty()) {
        return first;
    }
    std::vector<std::string> second = namesWithoutScaleSuffix(withoutExtension);
    // A known image extension is probably just the file type, so the names without it go first;
    // with any other ending the full component goes first.
    return isImageFileExtension(extension) ? joined(std::move(second), first)
                                           : joined(std::move(first), second);
}

// Looks for an image object in the catalogue first, and when one is found its answer is final,
// even if it is empty. Only without one do the other sources follow in order: the debugger's
// override, embedded images, and last a URL made from the name itself. The second part of the
// result is the image object, filled only when nqImage was asked for.
NQImagesLocalization::ImageOrURLLookup
NQImagesLocalization::imageOrURL(std::string_view name, ImageOrURLLoadOptions loadOptions) const {
    const Options options = withoutEmbeddedImagesInPrototyping(loadOptions);
    if (options.isEmpty()) {
        return {};
    }
    const std::vector<std::string> names = lookupNames(name);
    if (names.empty()) {
        // hasScheme() has already parsed the same text with success, which is why the result of
        // the second parse can be dereferenced without a test.
        if (options.contains(Options::url) && !name.empty() && hasScheme(name)) {
            return {ImageOrURL(*NQURL::URLWithString(name)), nullptr};
        }
        return {};
    }
    std::shared_ptr<NQLocalizedImageObject> imageObject;
    // Stops at the first candidate the catalogue knows, so the order set by lookupNames() decides
    // between two images that both match.
    for (const std::string& candidate : names) {
        if ((imageObject = nqImageForName(candidate))) {
            break;
        }
    }
    if (imageObject) {
        // The name as requested goes along as a second chance for an embedded image. With nqImage
        // as the only option the result is empty, but the image object is still returned.
        std::optional<ImageOrURL> result = resolveImageOrURL(*imageObject, options, std::string(name));
        const bool withImageObject = options.contains(Options::nqImage);
        // The object's properties are applied only when the caller does not get the object;
        // otherwise the image is handed over as found, next to the object that holds the
        // properties.
        if (auto image = alternative<NQPlatformImage>(result); image && !withImageObject) {
            result = applyingPropertiesFromNQImage(*image, *imageObject);
        }
        return {std::move(result), withImageObject ? imageObject : nullptr};
    }
    if (options.contains(Options::url)) {
        auto debugger = activeDebugger();
        // The test is on the requested name, not on the candidates: "icons/logo.png" is not
        // offered to the debugger, although its candidate "logo" has no slash.
        if (debugger && name.find('/') == std::string_view::npos &&
            name.find('\\') == std::string_view::npos) {
            for (const std::string& candidate : names) {
                if (debugger->hasOverrideForImageName(candidate)) {
                    // The debugger's answer stands, also when it has no URL.
                    std::optional<NQURL> url = urlFromText(debugger->urlForImageName(candidate));
                    return {url ? std::optional<ImageOrURL>(*url) : std::nullopt, nullptr};
                }
            }
        }
    }
    if (options.contains(Options::embeddedImage)) {
        for (const std::string& candidate : names) {
            if (std::optional<NQPlatformImage> image = NQPlatformImage::imageNamed(candidate)) {
                return {std::move(*image), nullptr};
            }
        }
        // The candidates may lack the requested text itself. For "icons/logo.png" they are "logo"
        // and "logo.png", so the full text is tried last; when it is already among them a second
        // try would be wasted.
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            if (std::optional<NQPlatformImage> image = NQPlatformImage::imageNamed(name)) {
                return {std::move(*image), nullptr};
            }
        }
    }
    if (options.contains(Options::url)) {
        if (std::optional<NQURL> url = fallbackURL(name)) {
            return {std::move(*url), nullptr};
        }
    }
    return {};
}

// Finds the picture for an image already at hand, without any lookup by name. An external image
// can give only its own location as a URL. For an internal one the order is the debugger's
// override, the embedded image, and then the URL of the file in the cache or on the application
// server. Each source is used only if its option is set, and an image without a model gives
// nothing.
std::optional<ImageOrURL>
NQImagesLocalization::resolveImageOrURL(const NQImage& image, ImageOrURLLoadOptions loadOptions,
                                        const std::optional<std::string>& alternativeName) {
    std::shared_ptr<NQModel> model = image.nqModel();
    if (!model) {
        return std::nullopt;
    }
    // The caller already has the image object, so nqImage has no meaning here; a request for it
    // alone becomes empty and ends below.
    const Options options = withoutEmbeddedImagesInPrototyping(loadOptions.removing(Options::nqImage));
    if (options.isEmpty()) {
        return std::nullopt;
    }
    // External images leave here, so neither the debugger nor the embedded images are asked about
    // them.
    if (image.type() == NQImageType::External) {
        const std::string location = image.location();
        if (!options.contains(Options::url) || location.empty()) {
            return std::nullopt;
        }
        std::optional<NQURL> url = NQURL::URLWithString(location);
        return url ? std::optional<ImageOrURL>(*url) : std::nullopt;
    }
    if (options.contains(Options::url)) {
        auto debugger = activeDebugger();
        if (debugger && image.name() && debugger->hasOverrideForImageName(*image.name())) {
            // An override without a usable URL falls through to the next sources, unlike in
            // imageOrURL(), where it ends the search.
            if (std::optional<NQURL> url = urlFromText(debugger->urlForImageName(*image.name()))) {
                return *url;
            }
        }
    }
    if (options.contains(Options::embeddedImage)) {
        // Embedded images are stored by internal name, so that is tried before the name the caller
        // used.
        if (std::optional<NQPlatformImage> embedded = nqImageNamed(image.internalName())) {
            return *embedded;
        }
        if (alternativeName) {
            if (std::optional<NQPlatformImage> embedded = NQPlatformImage::imageNamed(*alternativeName)) {
                return *embedded;
            }
        }
    }
    if (options.contains(Options::url)) {
        if (std::optional<NQURL> url = internalImageURL(options, image, *model)) {
            return *url;
        }
    }
    return std::nullopt;
}

// Expects options already reduced by resolveImageOrURL(), which calls it only after the embedded
// lookups have failed.
std::optional<NQURL> NQImagesLocalization::internalImageURL(ImageOrURLLoadOptions loadOptions,
                                                            const NQImage& image, const NQModel& model) {
    // The cached file is considered only when the caller would also have taken an embedded image;
    // a request for a URL alone goes straight to the server's address.
    if (loadOptions.contains(Options::embeddedImage)) {
        if (std::optional<NQURL> file = NQImageInternalCache::internalImageFileURL(image)) {
            return file;
        }
    }
    const std::string location = image.location();
    if (location.empty()) {
        return std::nullopt;
    }
    std::string relativePath = location;
    auto imageObject = image.imageObject();
    auto catalogue = imageObject ? catalogueOf(*imageObject) : nullptr;
    // With the folder "img/en" and the location "a b.png" the path becomes "img/en/a%20b.png".
    // Without a catalogue or a resources location the location is used as it stands, with no
    // escaping.
    if (catalogue && catalogue->resourcesLocation()) {
        std::string folder = catalogue->resourcesLocation()->absoluteString();
        if (!folder.empty() && !folder.ends_with('/')) {
            folder += '/';
        }
        // Appended as a path component: what a URL path cannot hold is escaped.
        relativePath = folder + NQURL::percentEncodePathSegment(location, false);
    }
    auto application = model.applicationModel();
    std::optional<NQURL> base = application ? application->serverBaseUrl() : std::nullopt;
    if (!base) {
        return std::nullopt;
    }
    // The location comes from metadata: a URL that would leave the
    // application server (another host, or ".." above its path) is none.
    std::optional<NQURL> url = NQURL::URLWithString(relativePath, *base);
    if (!url || !url->absoluteString().starts_with(base->absoluteString())) {
        return std::nullopt;
    }
    return url;
}

// The last resort of imageOrURL(): an absolute URL is returned as it is, a relative one is
// completed with the server's base URL.
std::optional<NQURL> NQImagesLocalization::fallbackURL(std::string_view imageName) {
    std::optional<NQURL> url = imageName.starts_with("file")
                                   ? NQURL::URLWithString(imageName)
                                   : NQUtilities::urlFromMaybeEscapedURLString(imageName);
    if (!url) {
        return std::nullopt;
    }
    if (url->isAbsolute()) {
        return url;
    }
    return NQEntityHelper::urlRelativeToServerBaseURL(url->absoluteString());
}

// A null pointer means that the caller does not want that output, and the outputs asked for set
// the options. At most one of the image and the URL is filled, since a lookup yields one or the
// other.
void NQImagesLocalization::imageOrURLForName(std::string_view name, std::optional<NQPlatformImage>* image,
                                             std::optional<NQURL>* url,
                                             std::shared_ptr<NQImage>* nqImage) const {
    Options options;
    if (image) {
        options = options | Options::embeddedImage;
        image->reset();
    }
    if (url) {
        options = options | Options::url;
        url->reset();
    }
    if (nqImage) {
        options = options | Options::nqImage;
    }
    auto [result, imageObject] = imageOrURL(name, options);
    if (image) {
        *image = alternative<NQPlatformImage>(result);
    }
    if (url) {
        *url = alternative<NQURL>(result);
    }
    if (nqImage) {
        *nqImage = std::move(imageObject);
    }
}

std::optional<NQURL> NQImagesLocalization::urlForImageName(std::string_view name) const {
    // Without the embeddedImage option, embedded and cached files are passed over, so this can
    // give a URL even for an image that is embedded.
    return alternative<NQURL>(imageOrURL(name, Options::url).first);
}

std::optional<NQPlatformImage> NQImagesLocalization::imageForName(std::string_view name) const {
    // Without the url option the debugger's overrides are not consulted. As nqImage is not asked
    // for either, the properties of a catalogue image are already applied to the result.
    return alternative<NQPlatformImage>(imageOrURL(name, Options::embeddedImage).first);
}

// ---- Image objects resolving themselves ----

namespace {

// The image's catalogue when the image still has its image object and that its catalogue.
bool hasCatalogue(const NQImage& image) {
    auto imageObject = image.imageObject();
    return imageObject && catalogueOf(*imageObject);
}

} // namespace

// Needs the link from the image to its catalogue: without it even an external image, whose
// location would do by itself, gives nothing.
std::optional<ImageOrURL> NQImagesLocalization::imageOrURLOfImage(const NQImage& image) {
    return hasCatalogue(image) ? resolveImageOrURL(image, Options::all, std::nullopt) : std::nullopt;
}

// Only an embedded image can take the properties; a URL passes through unchanged.
std::optional<ImageOrURL> NQImagesLocalization::imageWithPropertiesAppliedOrURLOfImage(const NQImage& image) {
    std::optional<ImageOrURL> result = imageOrURLOfImage(image);
    if (auto embedded = alternative<NQPlatformImage>(result)) {
        return applyingPropertiesFromNQImage(*embedded, image);
    }
    return result;
}

// The outputs asked for are reset before the catalogue test, so the early return leaves them empty
// rather than holding old values. With both pointers null the options are empty and nothing is
// resolved.
void NQImagesLocalization::imageOrURLOfImage(const NQImage& image,
                                             std::optional<NQPlatformImage>* embeddedImage,
                                             std::optional<NQURL>* url) {
    Options options;
    if (embeddedImage) {
        options = options | Options::embeddedImage;
        embeddedImage->reset();
    }
    if (url) {
        options = options | Options::url;
        url->reset();
    }
    if (!hasCatalogue(image)) {
        return;
    }
    std::optional<ImageOrURL> result = resolveImageOrURL(image, options, std::nullopt);
    if (embeddedImage) {
        *embeddedImage = alternative<NQPlatformImage>(result);
    }
    if (url) {
        *url = alternative<NQURL>(result);
    }
}

void NQImagesLocalization::imageWithPropertiesAppliedOrURLOfImage(
    const NQImage& image, std::optional<NQPlatformImage>* embeddedImage, std::optional<NQURL>* url) {
    // This call has already reset and filled the outputs; what follows only replaces an image that
    // was found.
    imageOrURLOfImage(image, embeddedImage, url);
    if (embeddedImage && *embeddedImage) {
        *embeddedImage = applyingPropertiesFromNQImage(**embeddedImage, image);
    }
}
