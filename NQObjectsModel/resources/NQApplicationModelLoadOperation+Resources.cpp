// The resources reader of the application load: the "languages" document,
// one document per language it lists, the "NQImages" document and the image
// catalogues it names for the style objects kept, built into the
// application's resources.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view languagesDocumentName = "languages";
constexpr std::string_view imagesDocumentName = "NQImages";
const std::string languageDocumentSuffix = ".language";

// What the "languages" document gives.
struct LanguagesMetadata {
    std::vector<std::shared_ptr<NQLanguage>> languages;
    NQResourcesTranslationType translationType = NQResourcesTranslationType::Unspecified;
    std::optional<std::string> defaultLanguageName;
};

// "Translations": each element's "M" (the message) to its "T"; a later
// element with the same message replaces an earlier one, and an element
// without both is passed over.
NQLanguage::Translations translationsFromMetadata(const NQValue& document) {
    NQLanguage::Translations translations;
    const NQValue elements = NQUtilities::arrayFromObject(document["Translations"]);
    for (const NQValue& element : elements.items()) {
        std::optional<std::string> message = NQUtilities::stringFromObject(element["M"]);
        std::optional<std::string> text = NQUtilities::stringFromObject(element["T"]);
        if (message && text) {
            translations.insert_or_assign(std::move(*message), std::move(*text));
        }
    }
    return translations;
}

// What the "NQImages" document gives.
struct ImagesMetadata {
    std::vector<std::shared_ptr<NQImagesLocalization>> images;
    std::optional<std::string> defaultLanguageName;
};

// The name without its last extension: "a.b.json" gives "a.b"; a leading
// dot of the last component starts no extension.
std::string withoutPathExtension(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t componentStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || dot <= componentStart) {
        return fileName;
    }
    return fileName.substr(0, dot);
}

// A "Resources" entry is read for a style object this load keeps, or when it is the default one.
bool isCatalogueToLoad(const NQValue& entry, const std::vector<std::string>& themeLowercaseNamesToLoad) {
    if (std::optional<std::string> theme = NQUtilities::nonEmptyStringFromObject(entry["Theme"])) {
        const std::string lowered = NQString::lowercase(*theme);
        if (std::find(themeLowercaseNamesToLoad.begin(), themeLowercaseNamesToLoad.end(), lowered) !=
            themeLowercaseNamesToLoad.end()) {
            return true;
        }
    }
    return NQUtilities::boolFromValue(entry["IsDefault"]);
}

} // namespace

NQResult<std::shared_ptr<NQImagesLocalization>>
NQApplicationModelLoadOperation::imagesLocalizationFrom(const NQMetadataBase& base,
                                                        std::string_view fileName) {
    return readingDocument(fileName, std::nullopt, [&]() -> NQResult<std::shared_ptr<NQImagesLocalization>> {
        const NQValue document = NQ_TRY(getMetadataFrom(base, fileName, std::nullopt));
        if (document.isAbsent()) {
            return std::shared_ptr<NQImagesLocalization>();
        }
        return NQImagesLocalization::imagesLocalizationFromMetadata(document, std::string(fileName));
    });
}

std::optional<NQError> NQApplicationModelLoadOperation::loadResourcesFrom(
    const NQMetadataBase& base, const std::vector<std::string>& themeLowercaseNamesToLoad) {
    NQResult<LanguagesMetadata> read =
        readingDocument(languagesDocumentName, std::nullopt, [&]() -> NQResult<LanguagesMetadata> {
            LanguagesMetadata metadata;
            const NQValue document =
                NQ_TRY(getMetadataFrom(base, languagesDocumentName, std::nullopt, false, false));
            if (document.isAbsent() || isCancelled()) {
                return metadata;
            }
            if (!document.isDictionary()) {
                return NQFailure(debugErrorInMetadata(
                    document, std::string("Expected languages metadata be a JSON object")));
            }
            metadata.defaultLanguageName = NQUtilities::stringFromObject(document["DefaultLanguage"]);
            metadata.translationType =
                NQResourcesTranslationTypeFromString(document["TranslationType"].asString());
            const NQValue entries = NQUtilities::arrayFromObject(document["Languages"]);
            for (const NQValue& entry : entries.items()) {
                std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(entry["Name"]);
                if (!name) {
                    continue;
                }
                // The name becomes a document name: one that would leave the
                // metadata folder is refused, not quietly left out.
                if (std::optional<NQError> refused = NQSafePath::checkSegment(*name)) {
                    return NQFailure(debugErrorInMetadata(entry, refused->localizedDescription()));
                }
                // A language whose document cannot be read is left out, with a
                // line in the log that names it.
                NQResult<NQValue> languageDocument = getMetadataFrom(base, *name, languageDocumentSuffix);
                if (!languageDocument) {
                    NQFoundationServices::logMessage(
                        "The language document " + *name + languageDocumentSuffix +
                            " cannot be read and is left out: " + languageDocument.error().description(),
                        0, 2, true);
                    continue;
                }
                if (languageDocument->isAbsent()) {
                    continue;
                }
                metadata.languages.push_back(std::make_shared<NQLanguage>(
                    *name, translationsFromMetadata(*languageDocument),
                    NQUtilities::stringFromObject(entry["LanguageCode"]),
                    NQUtilities::stringFromObject(entry["CountryCode"]), entry["properties"]));
            }
            return metadata;
        });
    if (!read) {
        return read.error();
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    NQResult<ImagesMetadata> images =
        readingDocument(imagesDocumentName, std::nullopt, [&]() -> NQResult<ImagesMetadata> {
            ImagesMetadata metadata;
            const NQValue document = NQ_TRY(getMetadataFrom(base, imagesDocumentName, std::nullopt));
            if (isCancelled()) {
                return metadata;
            }
            if (!document.isDictionary()) {
                return NQFailure(debugErrorInMetadata(
                    document, std::string("Expected images metadata to be a JSON object.")));
            }
            metadata.defaultLanguageName = NQUtilities::stringFromObject(document["DefaultLanguage"]);
            const NQValue entries = NQUtilities::arrayFromObject(document["Resources"]);
            for (const NQValue& entry : entries.items()) {
                if (!entry.isDictionary() || !isCatalogueToLoad(entry, themeLowercaseNamesToLoad)) {
                    continue;
                }
                std::optional<std::string> resourceFile =
                    NQUtilities::nonEmptyStringFromObject(entry["ResourceFile"]);
                if (!resourceFile) {
                    return NQFailure(
                        NQError::defaultNQErrorWithDeveloperDescription("ResourceFile is empty"));
                }
                if (auto catalogue =
                        NQ_TRY(imagesLocalizationFrom(base, withoutPathExtension(*resourceFile)))) {
                    metadata.images.push_back(std::move(catalogue));
                }
            }
            return metadata;
        });
    if (!images) {
        return images.error();
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    std::string defaultLanguageName = read->defaultLanguageName     ? std::move(*read->defaultLanguageName)
                                      : images->defaultLanguageName ? std::move(*images->defaultLanguageName)
                                      : read->languages.empty()     ? std::string("English")
                                                                    : *read->languages.front()->name();
    setResources(NQResources::create(std::move(read->languages), std::move(images->images),
                                     std::move(defaultLanguageName), read->translationType));
    return std::nullopt;
}
