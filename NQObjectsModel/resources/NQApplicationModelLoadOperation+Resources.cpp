// The resources reader of the application load: the "languages" document,
// one document per language it lists, the "NQImages" document and the image
// catalogues it names for the style objects kept, built into the
// application's resources.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQRegistration.h"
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
// A std::string and not a view, because it is joined with + to the name in the log line of
// languageFrom().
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
    // "icons/dark.json" has its slash at 5, its component start at 6 and its dot at 10, which
    // gives "icons/dark". In "v1.2/dark" the dot at 2 lies before the start at 5, so a dot in a
    // folder name cuts nothing off.
    if (dot == std::string::npos || dot <= componentStart) {
        return fileName;
    }
    return fileName.substr(0, dot);
}

// A "Resources" entry is read for a style object this load keeps, or when it is the default one.
bool isCatalogueToLoad(const NQValue& entry, const std::vector<std::string>& themeLowercaseNamesToLoad) {
    if (std::optional<std::string> theme = NQUtilities::nonEmptyStringFromObject(entry["Theme"])) {
        // Only the entry's side is lowercased, so the given names must be lowercase already:
        // "Dark" in the entry matches "dark" in the list, but would not match "Dark" there.
        const std::string lowered = NQString::lowercase(*theme);
        if (std::find(themeLowercaseNamesToLoad.begin(), themeLowercaseNamesToLoad.end(), lowered) !=
            themeLowercaseNamesToLoad.end()) {
            return true;
        }
    }
    // Reached without a theme or with one that is not wanted: such an entry is still loaded when
    // it is the default.
    return NQUtilities::boolFromValue(entry["IsDefault"]);
}

// One image-catalogue document, with it on the processing path.
NQResult<std::shared_ptr<NQImagesLocalization>> readImagesLocalization(NQReadContext& context,
                                                                       std::string_view fileName) {
    return context.readingDocument(
        fileName, std::nullopt, [&]() -> NQResult<std::shared_ptr<NQImagesLocalization>> {
            const NQValue document = NQ_TRY(context.document(fileName, std::nullopt));
            if (document.isAbsent()) {
                // An absent document is a success with a null pointer; readImages() passes over it
                // instead of failing the load.
                return std::shared_ptr<NQImagesLocalization>();
            }
            return NQImagesLocalization::imagesLocalizationFromMetadata(document, std::string(fileName));
        });
}

// One language of the "Languages" list; none for one left out (no name, or
// a document that cannot be read).
NQResult<std::shared_ptr<NQLanguage>> languageFrom(NQReadContext& context, const NQValue& entry) {
    std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(entry["Name"]);
    if (!name) {
        return nullptr;
    }
    // The name becomes a document name: one that would leave the metadata
    // folder is refused, not quietly left out.
    if (std::optional<NQError> refused = NQSafePath::checkSegment(*name)) {
        // The check has to come before the name is handed to context.document() below. The error
        // is made for this entry and ends the reading of the list.
        return NQFailure(context.error(entry, refused->localizedDescription()));
    }
    // A language whose document cannot be read is left out, with a line in
    // the log that names it.
    NQResult<NQValue> languageDocument = context.document(*name, languageDocumentSuffix);
    if (!languageDocument) {
        // Cancellation is tested before the failure is forgiven; otherwise a cancelled load would
        // log this language as unreadable and go on to the next one.
        NQ_TRY_VOID(context.checkCancelled());
        NQFoundationServices::logMessage("The language document " + *name + languageDocumentSuffix +
                                             " cannot be read and is left out: " +
                                             languageDocument.error().description(),
                                         0, 2, true);
        return nullptr;
    }
    // An absent document is passed over without a log line, unlike one that fails to be read.
    if (languageDocument->isAbsent()) {
        return nullptr;
    }
    return std::make_shared<NQLanguage>(*name, translationsFromMetadata(*languageDocument),
                                        NQUtilities::stringFromObject(entry["LanguageCode"]),
                                        NQUtilities::stringFromObject(entry["CountryCode"]),
                                        entry["properties"]);
}

NQResult<LanguagesMetadata> readLanguages(NQReadContext& context) {
    return context.readingDocument(languagesDocumentName, std::nullopt, [&]() -> NQResult<LanguagesMetadata> {
        LanguagesMetadata metadata;
        const NQValue document = NQ_TRY(context.document(languagesDocumentName, std::nullopt, false, false));
        // No document means no languages, an unspecified translation type and no default name, and
        // the load goes on; a document that is there but is no dictionary is an error.
        if (document.isAbsent()) {
            return metadata;
        }
        if (!document.isDictionary()) {
            return NQFailure(context.error(document, "Expected languages metadata be a JSON object"));
        }
        metadata.defaultLanguageName = NQUtilities::stringFromObject(document["DefaultLanguage"]);
        metadata.translationType =
            NQResourcesTranslationTypeFromString(document["TranslationType"].asString());
        auto inLanguages = context.at("Languages");
        NQ_TRY_VOID(context.forEach(NQUtilities::arrayFromObject(document["Languages"]),
                                    [&](const NQValue& entry) -> std::optional<NQError> {
                                        // Languages left out give null and take no place in the
                                        // list, so its first element is the first language kept,
                                        // which readResources() may use as the default.
                                        if (auto language = NQ_TRY(languageFrom(context, entry))) {
                                            metadata.languages.push_back(std::move(language));
                                        }
                                        return std::nullopt;
                                    }));
        return metadata;
    });
}

NQResult<ImagesMetadata> readImages(NQReadContext& context,
                                    const std::vector<std::string>& themeLowercaseNamesToLoad) {
    return context.readingDocument(imagesDocumentName, std::nullopt, [&]() -> NQResult<ImagesMetadata> {
        ImagesMetadata metadata;
        const NQValue document = NQ_TRY(context.document(imagesDocumentName, std::nullopt));
        // Nothing returns early for an absent document here, so in contrast to the languages one
        // it ends the load with an error.
        if (!document.isDictionary()) {
            return NQFailure(context.error(document, "Expected images metadata to be a JSON object."));
        }
        metadata.defaultLanguageName = NQUtilities::stringFromObject(document["DefaultLanguage"]);
        auto inResources = context.at("Resources");
        NQ_TRY_VOID(context.forEach(
            NQUtilities::arrayFromObject(document["Resources"]),
            [&](const NQValue& entry) -> std::optional<NQError> {
                // Entries not wanted are dropped before their ResourceFile is looked at, so an
                // empty ResourceFile is an error only for a catalogue this load needs.
                if (!entry.isDictionary() || !isCatalogueToLoad(entry, themeLowercaseNamesToLoad)) {
                    return std::nullopt;
                }
                std::optional<std::string> resourceFile =
                    NQUtilities::nonEmptyStringFromObject(entry["ResourceFile"]);
                if (!resourceFile) {
                    return NQError::defaultNQErrorWithDeveloperDescription("ResourceFile is empty");
                }
                // The document is asked for without the file's extension: "icons/dark.json" is
                // read as "icons/dark". The temporary string behind the view lives until the call
                // has returned.
                if (auto catalogue =
                        NQ_TRY(readImagesLocalization(context, withoutPathExtension(*resourceFile)))) {
                    metadata.images.push_back(std::move(catalogue));
                }
                return std::nullopt;
            }));
        return metadata;
    });
}

std::optional<NQError> readResources(NQReadContext& context,
                                     const std::vector<std::string>& themeLowercaseNamesToLoad) {
    // Both documents are read before setResources() is called, so a failure in either sets no
    // resources. The languages come first, so when they fail the images are not read at all.
    LanguagesMetadata languages = NQ_TRY(readLanguages(context));
    ImagesMetadata images = NQ_TRY(readImages(context, themeLowercaseNamesToLoad));
    // The order is the languages document, the images document, the first language kept, then
    // "English". With no default in either document and the languages Spanish and French kept,
    // Spanish is chosen. The name must be taken here, before the list is moved into create()
    // below. It is not compared with the languages kept.
    std::string defaultLanguageName = languages.defaultLanguageName
                                          ? std::move(*languages.defaultLanguageName)
                                      : images.defaultLanguageName  ? std::move(*images.defaultLanguageName)
                                      : languages.languages.empty() ? std::string("English")
                                                                    : *languages.languages.front()->name();
    context.setResources(NQResources::create(std::move(languages.languages), std::move(images.images),
                                             std::move(defaultLanguageName), languages.translationType));
    return std::nullopt;
}

} // namespace

// Adds the step "resources" to the metadata readers, so that it runs the same readResources() as
// loadResourcesFrom(). Here the style object names come from the context, and they too must be
// lowercase to match.
NQ_REGISTRATION(ResourcesReader) {
    NQMetadataReaders::steps().add("resources", {NQReadingPlace::Resources, [](NQReadContext& context) {
                                                     return readResources(context,
                                                                          context.styleObjectNamesToLoad());
                                                 }});
}

// Reads a single catalogue outside readResources(), so it does not call setResources(). fileName
// is used as it is, without its extension being removed, and readImagesLocalization() treats an
// absent document as null and no error.
NQResult<std::shared_ptr<NQImagesLocalization>>
NQApplicationModelLoadOperation::imagesLocalizationFrom(const NQMetadataBase& base,
                                                        std::string_view fileName) {
    NQReadContext& context = readContext(base);
    return context.finished(readImagesLocalization(context, fileName));
}

// The names must be lowercase, as isCatalogueToLoad() lowercases only the entry's theme. The
// resources are handed over through the context, so the return value carries only an error, or
// none on success.
std::optional<NQError> NQApplicationModelLoadOperation::loadResourcesFrom(
    const NQMetadataBase& base, const std::vector<std::string>& themeLowercaseNamesToLoad) {
    NQReadContext& context = readContext(base);
    return context.finished(readResources(context, themeLowercaseNamesToLoad));
}
