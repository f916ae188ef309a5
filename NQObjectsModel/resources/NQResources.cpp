/*
 * Holds the languages and image catalogues of a model and answers translation and image lookups
 * from them. The instance methods work on one object's own data. The class-level ones first fetch
 * the resources of the current model through currentResources, then forward to the matching
 * instance method, and fall back to the untouched message or to nothing when there is no model.
 * Languages come in from create or from an archive, and both paths go through setLanguages, which
 * keeps the ordered list and the name index in step.
 */
#include "NQObjectsModel/resources/NQResources.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLanguage.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQResources)

// Descriptions follow the current language.
NQ_REGISTRATION(DescriptionTranslation) {
    // The function registered here fetches the current resources at each call, so nothing has to
    // be registered again when the model or its language changes.
    NQDescriptionElement::setTranslation(&NQResources::translationFor);
}

namespace {
constexpr std::string_view languagesKey = "l.nq";
constexpr std::string_view imagesKey = "i.nq";
constexpr std::string_view defaultLanguageNameKey = "dln.nq";
constexpr std::string_view translationTypeKey = "tt.nq";

// The archived languages in archive order; none when the value is not a
// table of languages.
std::optional<std::vector<std::shared_ptr<NQLanguage>>> languagesFromValue(const NQValue& value) {
    // An empty table passes this test and gives an empty list, which initWithCoder accepts; only a
    // value of another kind gives none.
    if (!value.isDictionary()) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<NQLanguage>> languages;
    languages.reserve(value.size());
    for (const NQValueMember& member : value.members()) {
        // The member's key is not read, because setLanguages derives the key again from the
        // language's own name. One entry that is not a language rejects the whole table instead of
        // being skipped.
        auto language = member.value.asObjectOf<NQLanguage>();
        if (!language) {
            return std::nullopt;
        }
        languages.push_back(std::move(language));
    }
    return languages;
}
} // namespace

NQResourcesTranslationType NQResourcesTranslationTypeFromString(std::optional<std::string_view> text) {
    // An optional without a value compares unequal to any text, so a missing text falls through
    // both tests without a check of its own.
    if (text == "Static") {
        return NQResourcesTranslationType::Static;
    }
    if (text == "RunTime") {
        return NQResourcesTranslationType::RunTime;
    }
    return NQResourcesTranslationType::Unspecified;
}

NQResources::NQResources() : _defaultLanguageName("English") {}

std::shared_ptr<NQResources>
NQResources::create(std::vector<std::shared_ptr<NQLanguage>> languages,
                    std::vector<std::shared_ptr<NQImagesLocalization>> imagesLocalization,
                    std::string defaultLanguageName, NQResourcesTranslationType translationType) {
    auto resources = std::make_shared<NQResources>();
    // Parents are assigned below from the stored list, not from the argument, so a language that
    // setLanguages drops or replaces does not get these resources as its parent. Null languages
    // are dropped there too, while the image catalogues are stored as given and must not be null.
    resources->setLanguages(std::move(languages));
    resources->_images = std::move(imagesLocalization);
    resources->_defaultLanguageName = std::move(defaultLanguageName);
    resources->_translationType = translationType;
    for (const auto& language : resources->_languages) {
        language->assignParentModelObject(resources);
    }
    for (const auto& images : resources->_images) {
        images->assignParentModelObject(resources);
    }
    return resources;
}

// Rebuilds the list and the index together. Each language in _languages is also in
// _languagesByName under its lower-cased name, and the other way round. For example, "English",
// "French", "ENGLISH" ends as the list "ENGLISH", "French", with the key "english" leading to the
// last one given.
void NQResources::setLanguages(std::vector<std::shared_ptr<NQLanguage>> languages) {
    _languages.clear();
    _languagesByName.clear();
    for (auto& language : languages) {
        // A language without a name has no key. Leaving it out here is what lets encodeWithCoder
        // dereference every name without a check.
        if (!language || !language->name()) {
            continue;
        }
        std::string key = NQString::lowercase(*language->name());
        // The index takes a copy of the pointer, so the language can still be moved into the list
        // below. When the key is already there, nothing is inserted and found leads to the earlier
        // language.
        auto [found, added] = _languagesByName.try_emplace(key, language);
        if (added) {
            _languages.push_back(std::move(language));
            continue;
        }
        // The earlier language is recognised by pointer, so this search has to run before
        // found->second is overwritten.
        for (auto& kept : _languages) {
            if (kept == found->second) {
                kept = language;
            }
        }
        found->second = std::move(language);
    }
}

std::shared_ptr<NQLanguage> NQResources::languageWithName(std::optional<std::string_view> name) const {
    if (!name) {
        return nullptr;
    }
    // The lookup has to fold case with the same function as setLanguages, or stored keys would no
    // longer match.
    auto found = _languagesByName.find(NQString::lowercase(*name));
    return found == _languagesByName.end() ? nullptr : found->second;
}

std::optional<std::string>
NQResources::translationForMessage(const std::optional<std::string>& message) const {
    auto language = ownCurrentLanguage();
    return language ? language->translationFor(message) : message;
}

std::string NQResources::translationWithFormatValues(std::string_view format,
                                                     const std::vector<NQValue>& values) const {
    // The format is looked up with its placeholders still in it and filled afterwards. A format
    // "%1 of %2" is therefore one message whatever the values are, and a translation may put %2
    // before %1.
    const std::string translated = translationForMessage(std::string(format)).value_or(std::string(format));
    return NQUtilities::stringWithNQFormat(translated, values);
}

std::shared_ptr<NQResources> NQResources::currentResources() {
    auto objectsModel = NQKBObjectsModel::currentModel();
    // Every class-level lookup goes through this null result, so each of them can be called while
    // no model is current.
    return objectsModel ? objectsModel->resources() : nullptr;
}

std::optional<std::string> NQResources::translationFor(const std::optional<std::string>& message) {
    auto resources = currentResources();
    return resources ? resources->translationForMessage(message) : message;
}

std::string NQResources::translationWithFormat(std::string_view format,
                                               const std::vector<NQValue>& arguments) {
    const std::string translated = translationFor(std::string(format)).value_or(std::string(format));
    return NQUtilities::stringWithNQFormat(translated, arguments);
}

std::shared_ptr<NQLanguage> NQResources::currentLanguage() {
    auto resources = currentResources();
    return resources ? resources->ownCurrentLanguage() : nullptr;
}

std::optional<std::string> NQResources::currentLanguageName() {
    auto language = currentLanguage();
    return language ? language->name() : std::nullopt;
}

std::optional<NQLocale> NQResources::currentLanguageLocale() {
    auto resources = currentResources();
    return resources ? resources->ownCurrentLanguageLocale() : std::nullopt;
}

std::shared_ptr<NQImagesLocalization> NQResources::currentImages() {
    auto resources = currentResources();
    return resources ? resources->ownCurrentImages() : nullptr;
}

void NQResources::imageOrURLForName(std::string_view name, std::optional<NQPlatformImage>* image,
                                    std::optional<NQURL>* url, std::shared_ptr<NQImage>* nqImage) {
    // The catalogue writes the results itself; the resets below run only without one, so that a
    // caller reusing its variables does not see the result of an earlier lookup. A null pointer
    // means that the caller does not want that result.
    if (auto images = currentImages()) {
        images->imageOrURLForName(name, image, url, nqImage);
        return;
    }
    if (image) {
        image->reset();
    }
    if (url) {
        url->reset();
    }
    if (nqImage) {
        nqImage->reset();
    }
}

std::optional<NQPlatformImage> NQResources::imageForName(std::string_view name) {
    auto images = currentImages();
    return images ? images->imageForName(name) : std::nullopt;
}

std::optional<NQURL> NQResources::urlForImageName(std::string_view name) {
    auto images = currentImages();
    return images ? images->urlForImageName(name) : std::nullopt;
}

std::optional<NQURL> NQResources::urlForImageGuid(std::string_view guid) {
    auto images = currentImages();
    return images ? images->urlForImageGuid(guid) : std::nullopt;
}

void NQResources::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    // A vector of pairs carries the order of _languages into the archive call; the index is
    // unordered and would lose it.
    std::vector<std::pair<std::string, std::shared_ptr<NQLanguage>>> languages;
    languages.reserve(_languages.size());
    for (const auto& language : _languages) {
        languages.emplace_back(NQString::lowercase(*language->name()), language);
    }
    coder.encodeObjectDictionary(languages, languagesKey);
    coder.encodeObjectArray(_images, imagesKey);
    coder.encodeString(_defaultLanguageName, defaultLanguageNameKey);
    coder.encodeInt32(static_cast<int32_t>(_translationType), translationTypeKey);
}

bool NQResources::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    // All four values are decoded before the first member is assigned, so a missing or malformed
    // one returns false with the languages, images and default name still as they were.
    auto languages = languagesFromValue(coder.decodeValue(languagesKey));
    auto images = coder.decodeObjectArray<NQImagesLocalization>(imagesKey);
    auto defaultLanguageName = coder.decodeString(defaultLanguageNameKey);
    auto translationType = NQDecodeOptionalUInt8(coder, translationTypeKey);
    if (!languages || !images || !defaultLanguageName || !translationType) {
        return false;
    }
    // Builds the name index as well, which is not archived itself.
    setLanguages(std::move(*languages));
    _images = std::move(*images);
    _defaultLanguageName = std::move(*defaultLanguageName);
    _translationType = static_cast<NQResourcesTranslationType>(*translationType);
    return true;
}
