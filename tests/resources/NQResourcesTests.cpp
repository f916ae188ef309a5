/*
 * Checks how resources keep, look up, translate and archive their languages and image catalogues.
 * Resources are built from sample languages and read back through name lookup, translation or a
 * decoded archive. The static translation functions work on the current model, so cases that call
 * them first install a model, or none, with a scoped guard. For decoding, encodeResourcesKeys
 * writes the archive by hand so that a single key can be left out or replaced. A bad archive must
 * give null, not half-filled resources.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLanguage.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "model/NQModelTestSupport.h"
#include "resources/NQResourcesTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using nqtest::decodeImpostor;
using nqtest::makeLanguage;
using nqtest::roundTrip;

// Keeps the order of languages(), so comparing the result checks order as well as content. A
// language without a name becomes an empty string instead of being skipped, which keeps the count
// right.
std::vector<std::string> languageNames(const NQResources& resources) {
    std::vector<std::string> names;
    for (const auto& language : resources.languages()) {
        names.push_back(language->name().value_or(""));
    }
    return names;
}

TEST(NQResources, EmptyResourcesHaveTheDefaultLanguageEnglish) {
    NQResources resources;
    EXPECT_TRUE(resources.languages().empty());
    EXPECT_TRUE(resources.images().empty());
    EXPECT_EQ(resources.defaultLanguageName(), "English");
    EXPECT_EQ(resources.translationType(), NQResourcesTranslationType::Unspecified);
    // The default name "English" is only a name here: with no language in the list, nothing can
    // become current, so messages come back unchanged and a missing message stays missing.
    EXPECT_EQ(resources.ownCurrentLanguage(), nullptr);
    EXPECT_EQ(resources.ownCurrentLanguageLocale(), std::nullopt);
    EXPECT_EQ(resources.translationForMessage("Customer"), "Customer");
    EXPECT_EQ(resources.translationForMessage(std::nullopt), std::nullopt);
}

TEST(NQResources, ParsesTheTranslationTypeExactly) {
    // Matching is case-sensitive: "RunTime" is recognized, while "runtime" falls back to
    // Unspecified, just as empty and missing text do. Unknown text is therefore not an error.
    const std::pair<std::optional<std::string_view>, NQResourcesTranslationType> cases[] = {
        {"Static", NQResourcesTranslationType::Static},
        {"RunTime", NQResourcesTranslationType::RunTime},
        {"runtime", NQResourcesTranslationType::Unspecified},
        {"STATIC", NQResourcesTranslationType::Unspecified},
        {"", NQResourcesTranslationType::Unspecified},
        {std::nullopt, NQResourcesTranslationType::Unspecified},
    };
    for (const auto& [text, type] : cases) {
        EXPECT_EQ(NQResourcesTranslationTypeFromString(text), type) << text.value_or("(none)");
    }
}

TEST(NQResources, FindsLanguagesByNameWithoutRegardToCase) {
    auto resources =
        NQResources::create(nqtest::sampleLanguages(), {}, "English", NQResourcesTranslationType::Static);
    EXPECT_EQ(languageNames(*resources), (std::vector<std::string>{"English", "Spanish", "Arabic"}));
    // Asserted, not just expected, because the next line dereferences the result of a lookup that
    // differs only in case.
    ASSERT_NE(resources->languageWithName("SPANISH"), nullptr);
    EXPECT_EQ(resources->languageWithName("spanish")->name(), "Spanish");
    EXPECT_EQ(resources->languageWithName("French"), nullptr);
    EXPECT_EQ(resources->languageWithName(std::nullopt), nullptr);
    for (const auto& language : resources->languages()) {
        // Creating the resources makes them the parent of each language passed in. The comparison
        // is by pointer, so it must be this very object.
        EXPECT_EQ(language->parentModelObject(), resources);
    }
}

TEST(NQResources, ALaterLanguageOfTheSameNameReplacesTheEarlierInItsPlace) {
    auto first = makeLanguage("Spanish", "es", "ES");
    auto second = makeLanguage("SPANISH", "es", "UY");
    auto resources = NQResources::create({first, makeLanguage("English", "en", "US"), second}, {}, "English",
                                         NQResourcesTranslationType::Unspecified);
    // "Spanish" takes the first place and "English" the second; "SPANISH" then matches the first
    // without regard to case and takes over its place. The list therefore has two entries, and the
    // replacement does not move behind "English".
    EXPECT_EQ(languageNames(*resources), (std::vector<std::string>{"SPANISH", "English"}));
    // Compares pointers: the later language object itself is kept, not a merge of its contents
    // into the earlier one.
    EXPECT_EQ(resources->languageWithName("spanish"), second);
}

TEST(NQResources, TheCatalogueListIsKeptAndAdopted) {
    auto catalogue = NQImagesLocalization::create("English", "Carmine", std::nullopt, {});
    auto resources = NQResources::create({}, {catalogue}, "English", NQResourcesTranslationType::Unspecified);
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(resources->images().size(), 1u);
    EXPECT_EQ(resources->images()[0]->parentModelObject(), resources);
}

TEST(NQResources, TranslationForAnswersTheTextWithoutCurrentLanguage) {
    {
        // The inner block ends this guard before the next model is installed, so the two states do
        // not overlap.
        NQScopedCurrentModel none(nullptr);
        EXPECT_EQ(NQResources::currentResources(), nullptr);
        EXPECT_EQ(NQResources::translationFor(" Save "), " Save ");
        EXPECT_EQ(NQResources::translationFor(std::nullopt), std::nullopt);
        EXPECT_EQ(NQResources::currentLanguage(), nullptr);
        EXPECT_EQ(NQResources::currentLanguageName(), std::nullopt);
        EXPECT_EQ(NQResources::currentLanguageLocale(), std::nullopt);
        // Placeholders are filled even with no model: the untranslated text serves as the format,
        // and %1 becomes 2.
        EXPECT_EQ(NQResources::translationWithFormat("%1 orders", {NQValue::integer(2)}), "2 orders");
    }
    // Now a model is current, but its container was created with no languages, so "Save" still has
    // no translation and comes back as it is.
    auto container = NQKBObjectsModel::create();
    NQScopedCurrentModel scoped(NQModel::create(container));
    EXPECT_EQ(NQResources::currentResources(), container->resources());
    EXPECT_EQ(NQResources::translationFor("Save"), "Save");
}

TEST(NQResources, FillsTranslatedFormatsWithoutReadingThemAsPrintfFormats) {
    // The second translation holds printf conversions on purpose. Given to a printf function
    // without matching arguments, %s would read and %n would write through a pointer that was
    // never passed.
    auto spanish =
        makeLanguage("Spanish", "es", "UY",
                     {{"%1 has %2 orders", "%1 tiene %2 pedidos"}, {"Progress", "%s%n %d%% hecho"}});
    auto resources = NQResources::create({spanish}, {}, "Spanish", NQResourcesTranslationType::Static);
    NQScopedCurrentModel scoped(NQModel::create(NQKBObjectsModel::create({}, resources)));

    // The instance method uses these resources directly; the static calls below reach the same
    // resources through the current model.
    EXPECT_EQ(resources->translationWithFormatValues("%1 has %2 orders",
                                                     {NQValue::string("Ana"), NQValue::integer(3)}),
              "Ana tiene 3 pedidos");
    // Inserted values are plain text too: "%s" and "%n" land in the result unchanged and are not
    // read as further placeholders.
    EXPECT_EQ(NQResources::translationWithFormat("%1 has %2 orders",
                                                 {NQValue::string("%s"), NQValue::string("%n")}),
              "%s tiene %n pedidos");
    // The translation has no %1, so the value 50 goes unused, and even the doubled percent sign
    // stays doubled.
    EXPECT_EQ(NQResources::translationWithFormat("Progress", {NQValue::integer(50)}), "%s%n %d%% hecho");
    EXPECT_EQ(NQResources::translationWithFormat("%1 untranslated", {NQValue::string("x")}),
              "x untranslated");
}

TEST(NQResources, RoundTripsItsFieldsAndLanguagesInOrder) {
    auto resources = NQResources::create(
        nqtest::sampleLanguages(),
        {NQImagesLocalization::create("Spanish", std::nullopt, NQURL::URLWithString("images"), {})},
        "Spanish", NQResourcesTranslationType::RunTime);
    // The translation comes first and the key second. Setting it after creation checks that the
    // archive holds the language's present state, not just what it was made with.
    resources->languageWithName("Spanish")->setTranslation("Guardar", "Save");
    auto decoded = roundTrip<NQResources>(resources);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->defaultLanguageName(), "Spanish");
    EXPECT_EQ(decoded->translationType(), NQResourcesTranslationType::RunTime);
    // Order needs its own check because the languages are archived as a dictionary keyed by name,
    // and a dictionary does not promise any order.
    EXPECT_EQ(languageNames(*decoded), (std::vector<std::string>{"English", "Spanish", "Arabic"}));
    ASSERT_EQ(decoded->images().size(), 1u);
    EXPECT_EQ(decoded->images()[0]->language(), "Spanish");
    EXPECT_EQ(decoded->images()[0]->resourcesLocation(), NQURL::URLWithString("images"));
    // Parents must point to the decoded resources, not to the original object, which is still
    // alive here.
    EXPECT_EQ(decoded->images()[0]->parentModelObject(), decoded);
    auto spanish = decoded->languageWithName("spanish");
    ASSERT_NE(spanish, nullptr);
    EXPECT_EQ(spanish->translationFor("Save"), "Guardar");
    EXPECT_EQ(spanish->parentModelObject(), decoded);
    EXPECT_EQ(decoded->runtimeLanguageName(), std::nullopt);
}

// Writes the keys that a resources archive holds, leaving out the one named by omitted. An empty
// name matches none of them, so the archive is then complete.
void encodeResourcesKeys(NQKeyedArchiver& coder, std::string_view omitted) {
    // The table is keyed by the lowercase name, while the language keeps its own spelling,
    // "Spanish".
    const std::unordered_map<std::string, std::shared_ptr<NQLanguage>> languages{
        {"spanish", makeLanguage("Spanish", "es", "UY")}};
    // An empty list is still written: the images key has to be present even when there are no
    // catalogues.
    const std::vector<std::shared_ptr<NQImagesLocalization>> images;
    if (omitted != "l.nq") {
        coder.encodeObjectDictionary(languages, "l.nq");
    }
    if (omitted != "i.nq") {
        coder.encodeObjectArray(images, "i.nq");
    }
    if (omitted != "dln.nq") {
        coder.encodeString("Spanish", "dln.nq");
    }
    if (omitted != "tt.nq") {
        // The type is archived as a number; 2 is read back as RunTime.
        coder.encodeInteger(2, "tt.nq");
    }
}

TEST(NQResources, DecodingNeedsLanguagesImagesAndDefaultLanguage) {
    auto complete = decodeImpostor<NQResources>(
        "NQResources", [](NQKeyedArchiver& coder) { encodeResourcesKeys(coder, ""); });
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->defaultLanguageName(), "Spanish");
    EXPECT_EQ(complete->translationType(), NQResourcesTranslationType::RunTime);
    EXPECT_NE(complete->languageWithName("Spanish"), nullptr);

    // The translation type is the one key that may be missing; it then reads as Unspecified.
    auto withoutType = decodeImpostor<NQResources>(
        "NQResources", [](NQKeyedArchiver& coder) { encodeResourcesKeys(coder, "tt.nq"); });
    ASSERT_NE(withoutType, nullptr);
    EXPECT_EQ(withoutType->translationType(), NQResourcesTranslationType::Unspecified);

    // Leaves out one required key at a time, so each failure can be put down to that key alone.
    for (std::string_view key : {"l.nq", "i.nq", "dln.nq"}) {
        EXPECT_EQ(decodeImpostor<NQResources>(
                      "NQResources", [key](NQKeyedArchiver& coder) { encodeResourcesKeys(coder, key); }),
                  nullptr)
            << key;
    }
    EXPECT_EQ(decodeImpostor<NQResources>("NQResources",
                                          [](NQKeyedArchiver& coder) {
                                              // Skips the normal type first, so that 300 is the
                                              // only value written for the key. Unlike a missing
                                              // type, an out-of-range one fails the whole decode
                                              // instead of falling back to Unspecified.
                                              encodeResourcesKeys(coder, "tt.nq");
                                              coder.encodeInteger(300, "tt.nq");
                                          }),
              nullptr);
    // A table whose entries are not languages.
    EXPECT_EQ(decodeImpostor<NQResources>(
                  "NQResources",
                  [](NQKeyedArchiver& coder) {
                      // The same approach for the languages: the key is present and holds a
                      // dictionary, so only the class of its entries can make the decode fail.
                      encodeResourcesKeys(coder, "l.nq");
                      const std::unordered_map<std::string, std::shared_ptr<NQModelObjectChild>> notLanguages{
                          {"spanish", std::make_shared<NQModelObjectChild>()}};
                      coder.encodeObjectDictionary(notLanguages, "l.nq");
                  }),
              nullptr);
}

} // namespace
