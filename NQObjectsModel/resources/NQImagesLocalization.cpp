/*
 * Finds a catalogue's image objects by name or GUID, and writes and reads the catalogue as a keyed
 * archive. A GUID is first turned into an image name through an index built on first use, and that
 * name then takes the same path as a name the caller gave. The image table must therefore be
 * filled, by create or initWithCoder, before the first GUID question. Decoding gathers and checks
 * its values in locals and assigns the fields last.
 */
#include "NQObjectsModel/resources/NQImagesLocalization.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQImagesLocalization)

namespace {
constexpr std::string_view languageKey = "language.nq";
constexpr std::string_view styleObjectNameKey = "styleObjectName.nq";
constexpr std::string_view resourcesLocationKey = "resourcesLocation.nq";
constexpr std::string_view imagesByLowercaseNameKey = "imagesByLowercaseName.nq";

std::optional<std::string> urlText(const std::optional<NQURL>& url) {
    return url ? std::optional<std::string>(url->absoluteString()) : std::nullopt;
}
} // namespace

// The raw values are bits of a set, so all is 1 + 2 + 4 = 7. all.contains(url) computes 7 & 2 = 2
// and holds; all.removing(url) gives 7 & ~2 = 5. A new option needs a bit of its own and must be
// added to all.
const NQImagesLocalization::ImageOrURLLoadOptions NQImagesLocalization::ImageOrURLLoadOptions::embeddedImage{
    1};
const NQImagesLocalization::ImageOrURLLoadOptions NQImagesLocalization::ImageOrURLLoadOptions::url{2};
const NQImagesLocalization::ImageOrURLLoadOptions NQImagesLocalization::ImageOrURLLoadOptions::nqImage{4};
const NQImagesLocalization::ImageOrURLLoadOptions NQImagesLocalization::ImageOrURLLoadOptions::all{7};

// Nothing is checked or adjusted here: the caller supplies keys that are already lower-cased and
// images that are not null, and links the images to the catalogue itself.
std::shared_ptr<NQImagesLocalization> NQImagesLocalization::create(std::optional<std::string> language,
                                                                   std::optional<std::string> styleObjectName,
                                                                   std::optional<NQURL> resourcesLocation,
                                                                   ImagesByName imagesByLowercaseName) {
    auto catalogue = std::make_shared<NQImagesLocalization>();
    catalogue->_language = std::move(language);
    catalogue->_styleObjectName = std::move(styleObjectName);
    // Must have no scheme, because initWithCoder refuses an archive whose location is absolute.
    catalogue->_resourcesLocation = std::move(resourcesLocation);
    catalogue->_imagesByLowercaseName = std::move(imagesByLowercaseName);
    return catalogue;
}

std::shared_ptr<NQLocalizedImageObject> NQImagesLocalization::nqImageForName(std::string_view name) const {
    // Only the requested name is lower-cased. A table key with a capital letter would never be
    // found.
    auto found = _imagesByLowercaseName.find(NQString::lowercase(name));
    return found == _imagesByLowercaseName.end() ? nullptr : found->second;
}

const std::unordered_map<std::string, std::string>& NQImagesLocalization::imageNamesByGuid() const {
    // Built once, under the platform's one-time initialisation, so that two
    // first questions on two threads do not race.
    std::call_once(_imageNamesByGuidOnce, [this] {
        // The index is a snapshot: an image added to the table after this loop has run would stay
        // unknown by GUID.
        for (const auto& entry : _imagesByLowercaseName) {
            const auto& image = entry.second;
            if (image->guid() && image->name()) {
                // The first image met with a GUID keeps it, as try_emplace does not overwrite. The
                // name is stored in its own case; nqImageForName lower-cases it later, so "Logo"
                // is found under the key "logo".
                _imageNamesByGuid.try_emplace(*image->guid(), *image->name());
            }
        }
    });
    return _imageNamesByGuid;
}

std::shared_ptr<NQLocalizedImageObject> NQImagesLocalization::nqImageForGuid(std::string_view guid) const {
    const auto& names = imageNamesByGuid();
    auto found = names.find(std::string(guid));
    return found == names.end() ? nullptr : nqImageForName(found->second);
}

std::optional<NQURL> NQImagesLocalization::urlForImageGuid(std::string_view guid) const {
    const auto& names = imageNamesByGuid();
    auto found = names.find(std::string(guid));
    // Calls the virtual urlForImageName, so a subclass that overrides it also changes the answer
    // for GUIDs.
    return found == names.end() ? std::nullopt : urlForImageName(found->second);
}

void NQImagesLocalization::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeString(_language, languageKey);
    coder.encodeString(_styleObjectName, styleObjectNameKey);
    // Written as text, which initWithCoder parses back into a URL; a missing location stays a
    // missing string.
    coder.encodeString(urlText(_resourcesLocation), resourcesLocationKey);
    coder.encodeObjectDictionary(_imagesByLowercaseName, imagesByLowercaseNameKey);
}

bool NQImagesLocalization::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    auto language = NQDecodeNullableString(coder, languageKey);
    auto styleObjectName = NQDecodeNullableString(coder, styleObjectNameKey);
    auto resourcesLocationText = NQDecodeNullableString(coder, resourcesLocationKey);
    auto images = coder.decodeObjectDictionary<NQLocalizedImageObject>(imagesByLowercaseNameKey);
    // The strings are optionals within optionals. An empty outer one means the value could not be
    // decoded and fails the whole object; an empty inner one is a legitimate missing string.
    if (!language || !styleObjectName || !resourcesLocationText || !images) {
        return false;
    }
    std::optional<NQURL> resourcesLocation;
    if (*resourcesLocationText) {
        // Only a location without scheme was ever archived; anything else is a damaged archive.
        resourcesLocation = NQURL::URLWithString(**resourcesLocationText);
        if (!resourcesLocation || resourcesLocation->isAbsolute()) {
            return false;
        }
    }
    // No check can fail from here on, so a refused archive leaves these four fields as they were.
    _language = std::move(*language);
    _styleObjectName = std::move(*styleObjectName);
    _resourcesLocation = std::move(resourcesLocation);
    _imagesByLowercaseName = std::move(*images);
    return true;
}
