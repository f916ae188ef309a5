// The value of an image field resolved through the current image catalogue.

#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/ui/NQPlatformImage.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImageVariant.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQResources.h"

namespace {

// What the caller gave to be filled.
struct ImageOuts {
    std::optional<NQPlatformImage>* image;
    std::optional<NQURL>* url;
    std::shared_ptr<NQImage>* nqImage;

    bool wantsImage() const { return image || nqImage; }
    void setURL(const std::optional<NQURL>& value) const {
        if (url) {
            *url = value;
        }
    }
};

// A name looked up in the current catalogue with every out-parameter, each
// answer handed to the out-parameters given.
void resolveName(std::string_view name, const ImageOuts& outs) {
    auto images = NQResources::currentImages();
    if (!images) {
        return;
    }
    std::optional<NQPlatformImage> image;
    std::optional<NQURL> url;
    std::shared_ptr<NQImage> nqImage;
    images->imageOrURLForName(name, &image, &url, &nqImage);
    if (outs.image) {
        *outs.image = std::move(image);
    }
    outs.setURL(url);
    if (outs.nqImage) {
        *outs.nqImage = std::move(nqImage);
    }
}

std::optional<NQURL> ownURL(const NQImage& image) {
    std::optional<NQURL> url;
    NQImagesLocalization::imageOrURLOfImage(image, nullptr, &url);
    return url;
}

// The internal catalogue image (or the variant of one) whose server URL is
// the URL, found by the part of the URL after the server base URL.
std::shared_ptr<NQImage> catalogueImageWithServerURL(const NQURL& url, const NQModel& model) {
    auto application = model.applicationModel();
    auto images = NQResources::currentImages();
    if (!application || !application->serverBaseUrl() || !images) {
        return nullptr;
    }
    const std::string& base = application->serverBaseUrl()->absoluteString();
    if (!url.absoluteString().starts_with(base)) {
        return nullptr;
    }
    std::shared_ptr<NQImage> found;
    images->imageOrURLForName(std::string_view(url.absoluteString()).substr(base.size()), nullptr, nullptr,
                              &found);
    if (!found || found->type() != NQImageType::Internal) {
        return nullptr;
    }
    if (ownURL(*found) == url) {
        return found;
    }
    auto imageObject = found->imageObject();
    if (imageObject && imageObject->currentVariantCanChange()) {
        for (const auto& variant : imageObject->variants()) {
            if (ownURL(*variant) == url) {
                return variant;
            }
        }
    }
    return nullptr;
}

// What follows "file:" in a file URL.
std::string_view resourceSpecifier(const NQURL& url) {
    std::string_view text = url.absoluteString();
    return text.substr(std::min(text.size(), url.scheme().size() + 1));
}

} // namespace

void NQEntityHelper::imageAndURLFromFieldValue(const NQValue& value, std::optional<NQPlatformImage>* image,
                                               std::optional<NQURL>* url, std::shared_ptr<NQImage>* nqImage) {
    const ImageOuts outs{image, url, nqImage};
    if (image) {
        image->reset();
    }
    if (url) {
        url->reset();
    }
    if (nqImage) {
        nqImage->reset();
    }
    // Only a text names an image or a URL; an empty one, or any other value, gives nothing.
    if (!value.isString() || value.stringView().empty()) {
        return;
    }
    const std::string_view text = value.stringView();
    const std::shared_ptr<NQModel> model = NQModel::currentModel();
    const std::optional<NQURL> parsed = NQUtilities::urlFromMaybeEscapedURLString(text);
    // A text that is no URL at all (a stray "%") has no scheme either: it names an image.
    if (!parsed || !parsed->isAbsolute()) {
        if (model) {
            resolveName(text, outs);
        }
        return;
    }
    const NQURL converted = urlFromNQSchemeURL(*parsed);
    if (outs.wantsImage() && model) {
        if (auto found = catalogueImageWithServerURL(converted, *model)) {
            if (nqImage) {
                *nqImage = found;
            }
            if (image) {
                NQImagesLocalization::imageOrURLOfImage(*found, image, nullptr);
            }
            outs.setURL(converted);
            return;
        }
    }
    outs.setURL(converted);
    if (!outs.wantsImage() || !converted.isFileURL()) {
        return;
    }
    // A file of the application bundle may be a package image of the catalogue.
    auto bundle = NQBundle::mainBundle();
    if (!bundle || !model) {
        return;
    }
    const NQURL bundleURL = NQURL::fileURLWithPath(bundle->bundlePath(), true);
    if (resourceSpecifier(converted).starts_with(resourceSpecifier(bundleURL))) {
        const std::string name =
            converted == *parsed ? std::string(resourceSpecifier(converted)) : std::string(text);
        // The file URL stays the answer's URL.
        resolveName(name, ImageOuts{image, nullptr, nqImage});
    }
}
