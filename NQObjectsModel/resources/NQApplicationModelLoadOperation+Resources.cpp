// The resources reader of the application load: the "languages" document and
// one document per language it lists, built into the application's resources.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view languagesDocumentName = "languages";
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

} // namespace

std::optional<NQError> NQApplicationModelLoadOperation::loadResourcesFrom(const NQMetadataBase& base,
                                                                          const std::vector<std::string>&) {
    NQResult<LanguagesMetadata> read = readingDocument(
        languagesDocumentName, std::nullopt, [&]() -> NQResult<LanguagesMetadata> {
            LanguagesMetadata metadata;
            const NQValue document =
                NQ_TRY(getMetadataFrom(base, languagesDocumentName, std::nullopt, false, false));
            if (document.isAbsent() || isCancelled()) {
                return metadata;
            }
            if (!document.isDictionary()) {
                return NQFailure(
                    debugErrorInMetadata(document, std::string("Expected languages metadata be a JSON object")));
            }
            metadata.defaultLanguageName = NQUtilities::stringFromObject(document["DefaultLanguage"]);
            metadata.translationType = NQResourcesTranslationTypeFromString(document["TranslationType"].asString());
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
                // A language whose document cannot be read is left out.
                NQResult<NQValue> languageDocument = getMetadataFrom(base, *name, languageDocumentSuffix);
                if (!languageDocument || languageDocument->isAbsent()) {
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
    // The image catalogues are read by the images subsystem; until this build
    // has it, an image document is refused rather than dropped.
    if (std::optional<NQError> refused = refuseDocumentWithoutReader(base, "NQImages", "images")) {
        return refused;
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    std::string defaultLanguageName = read->defaultLanguageName ? std::move(*read->defaultLanguageName)
                                      : read->languages.empty() ? std::string("English")
                                                                : *read->languages.front()->name();
    setResources(NQResources::create(std::move(read->languages), {}, std::move(defaultLanguageName),
                                     read->translationType));
    return std::nullopt;
}
