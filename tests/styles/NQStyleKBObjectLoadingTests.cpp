/*
 * Checks the life of a style object: reading its classes, transformations and fonts from a
 * document, changing these collections later, and archiving the whole. Lookups by name ignore case
 * because the entries are keyed by lower-cased name. Reading stops at the first bad entry, and the
 * error carries the path to it. Archives are tried in both directions: complete objects must
 * survive a round trip, and hand-written archives with missing or wrong parts must decode to null.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleCustomFont.h"
#include "NQObjectsModel/styles/NQTransformation.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "model/NQModelTestSupport.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedLibraryState.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using nqtest::json;
using nqtest::TestStyleObject;

// Returns the result with its error, which the failing cases need to examine. The other tests call
// nqtest::loadStyleObject and get the object itself.
NQResult<std::shared_ptr<TestStyleObject>> load(const NQValue& document) {
    return NQStyleKBObject::styleKBObjectWithName<TestStyleObject>("Looks", document, {});
}

TEST(NQStyleKBObjectLoading, ReadsTheThreeSections) {
    // "Transformations" is a single object here, while the other two sections are arrays; both
    // forms are accepted.
    auto styleObject = nqtest::loadStyleObject(json(R"({
        "Styles": [{"Name": "Application", "action_tint_color": "#FF0000"}, {"Name": "Card"}],
        "Transformations": {"Name": "Fade", "nqrotate_value": 90},
        "Fonts": [{"Name": "Brand", "FileName": "brand.ttf", "InternalName": "BrandSans-Regular"}]
    })"));
    ASSERT_NE(styleObject, nullptr);
    EXPECT_EQ(styleObject->name(), "Looks");
    EXPECT_EQ(styleObject->styleClassesByName().size(), 2u);
    // The lookup ignores case, but the class keeps the spelling of the document, "Application".
    ASSERT_NE(styleObject->styleClassForName("APPLICATION"), nullptr);
    EXPECT_EQ(styleObject->styleClassForName("application")->name(), "Application");
    // Loading also sets the owner: the class points back to the style object that contains it.
    EXPECT_EQ(styleObject->styleClassForName("card")->styleKBObject(), styleObject);
    EXPECT_EQ(styleObject->styleClassForName("Missing"), nullptr);
    ASSERT_NE(styleObject->transformationForName("FADE"), nullptr);
    EXPECT_EQ(styleObject->transformationForName("fade")->angle(), 90);
    ASSERT_EQ(styleObject->customFonts().size(), 1u);
    EXPECT_EQ(styleObject->customFonts()[0]->name(), "Brand");
    EXPECT_EQ(styleObject->customFonts()[0]->fileName(), "brand.ttf");
    EXPECT_EQ(styleObject->customFonts()[0]->internalName(), "BrandSans-Regular");
}

// A missing section and an empty one are the same: the collections are empty, and lookups answer
// null without an error.
TEST(NQStyleKBObjectLoading, LeavesOutWhatTheDocumentLacks) {
    for (const char* document : {"{}", R"({"Styles": [], "Transformations": [], "Fonts": []})"}) {
        auto styleObject = nqtest::loadStyleObject(json(document));
        ASSERT_NE(styleObject, nullptr) << document;
        EXPECT_TRUE(styleObject->styleClassesByName().empty());
        EXPECT_TRUE(styleObject->transformationsByName().empty());
        EXPECT_EQ(styleObject->transformationForName("Fade"), nullptr);
        EXPECT_TRUE(styleObject->customFonts().empty());
        // The key colour comes from the application class, so without that class there is none.
        EXPECT_EQ(styleObject->keyColor(), std::nullopt);
    }
    // A lone object in place of an array counts as a single class.
    auto single = nqtest::loadStyleObject(json(R"({"Styles": {"Name": "Card"}})"));
    ASSERT_NE(single, nullptr);
    EXPECT_NE(single->styleClassForName("card"), nullptr);
}

// A document that must fail, with the error expected from it.
struct LoadingErrorCase {
    const char* title;
    const char* document;
    // The beginning of the error text, not the whole: what follows may depend on the rejected
    // value.
    const char* description;
    // Section and zero-based index of the failing entry, such as "Fonts[0]".
    const char* path;
};

// Lets GoogleTest name a failing case by its title.
void PrintTo(const LoadingErrorCase& testCase, std::ostream* stream) {
    *stream << testCase.title;
}

class NQStyleKBObjectLoadingErrors : public testing::TestWithParam<LoadingErrorCase> {};

TEST_P(NQStyleKBObjectLoadingErrors, StopAtTheFirstFailingEntry) {
    auto loaded = load(json(GetParam().document));
    // Has to end the test when the document loads after all, since there is no error to read in
    // that case.
    ASSERT_FALSE(loaded.has_value());
    EXPECT_TRUE(loaded.error().isModelError());
    const std::string description = loaded.error().developerDescription().value_or("");
    // rfind with position 0 can match at the very start alone, which makes this a prefix test. The
    // full text is printed when it fails.
    EXPECT_EQ(description.rfind(GetParam().description, 0), 0u) << description;
    EXPECT_EQ(NQReadContext::pathOfError(loaded.error()), GetParam().path);
}

// Several rows hold a second entry or section behind the bad one. In the fourth row the font is
// incomplete too, but the class comes first, so the error is the one at "Styles[0]".
const LoadingErrorCase loadingErrorCases[] = {
    {"a class that is no object", R"({"Styles": ["Card"]})", "Invalid style class metadata: ", "Styles[0]"},
    {"a class name that is no string", R"({"Styles": [{"Name": 12}, {"Name": "Card"}]})",
     "Invalid style class name: ", "Styles[0]"},
    {"a class without a name", R"({"Styles": [{}]})", "Invalid style class name: ", "Styles[0]"},
    {"a failing class stops before the fonts", R"({"Styles": [{"Name": 1}], "Fonts": [{"Name": "A"}]})",
     "Invalid style class name: ", "Styles[0]"},
    {"a transformation without a name", R"({"Transformations": [{"nqrotate_value": 1}]})",
     "Invalid transformation metadata: ", "Transformations[0]"},
    {"a font that is no object", R"({"Fonts": ["brand.ttf"]})", "Invalid custom font metadata: ", "Fonts[0]"},
    {"a font without an internal name", R"({"Fonts": [{"Name": "A", "FileName": "a.ttf"}]})",
     "Could not read custom font's information from metadata: ", "Fonts[0]"},
    {"a font with an empty file name", R"({"Fonts": [{"Name": "A", "FileName": "", "InternalName": "A"}]})",
     "Invalid custom font's information from metadata: ", "Fonts[0]"},
    {"a font file outside its folder",
     R"({"Fonts": [{"Name": "A", "FileName": "../a.ttf", "InternalName": "A"}]})", "", "Fonts[0]"},
};

INSTANTIATE_TEST_SUITE_P(Documents, NQStyleKBObjectLoadingErrors, testing::ValuesIn(loadingErrorCases),
                         [](const testing::TestParamInfo<LoadingErrorCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(NQStyleKBObject, GivesTheKeyColourOfItsApplicationClass) {
    // No helpers are registered, so the class loaded below has no tint colour of its own and the
    // key colour starts out empty.
    nqtest::ScopedHelperStyleClass kind({}, NQObjectType::Theme);
    auto styleObject = nqtest::loadStyleObject(json(R"({"Styles": [{"Name": "application"}]})"));
    ASSERT_NE(styleObject, nullptr);
    EXPECT_EQ(styleObject->keyColor(), std::nullopt);
    // "Application" and the loaded "application" share one lower-cased key, so the new class
    // replaces the old one. The count stays 1 and the key colour is now the red of the new class.
    styleObject->addStyleClass(std::make_shared<NQStyleClass>(
        "Application", NQStyleClassPropertyValues{{"AppActionTintColor", nqtest::color(1, 0, 0)}}));
    EXPECT_EQ(styleObject->styleClassesByName().size(), 1u);
    EXPECT_EQ(styleObject->keyColor(), (NQColor{1, 0, 0, 1}));
}

TEST(NQStyleKBObject, KeysWhatItIsGivenByLowerCasedName) {
    auto styleObject = nqtest::loadStyleObject(json("{}"));
    ASSERT_NE(styleObject, nullptr);
    // The keys of the given map are not used: "Wrong Key" is replaced by a key made from the name
    // of the class, and the null entry is dropped.
    styleObject->setStyleClassesByName(
        {{"Wrong Key", std::make_shared<NQStyleClass>("Card")}, {"none", nullptr}});
    EXPECT_EQ(styleObject->styleClassesByName().size(), 1u);
    EXPECT_NE(styleObject->styleClassForName("CARD"), nullptr);
    // Adding null changes nothing, as the count of 1 further down shows.
    styleObject->addStyleClass(nullptr);
    styleObject->addStyleClass(std::make_shared<NQStyleClass>("card"));
    ASSERT_EQ(styleObject->styleClassesByName().size(), 1u);
    // The name shows which object is stored: "card" took the place of "Card" under their common
    // key.
    EXPECT_EQ(styleObject->styleClassForName("Card")->name(), "card");
    // Transformations are keyed anew in the same way, from "X" to the name "Fade".
    styleObject->setTransformationsByName(
        {{"X", NQTransformation::initWithProperties(json(R"({"Name": "Fade"})"))}});
    EXPECT_NE(styleObject->transformationForName("fade"), nullptr);
}

TEST(NQStyleKBObject, AddsATransformationUnderTheNameItIsGiven) {
    auto styleObject = nqtest::loadStyleObject(json("{}"));
    ASSERT_NE(styleObject, nullptr);
    // The name passed as argument wins over the "Name" among the properties, here "Fade" over
    // "fade". The remaining properties, such as the angle 45, are kept.
    styleObject->addTransformation("Fade", json(R"({"Name": "fade", "nqrotate_value": 45})"));
    ASSERT_NE(styleObject->transformationForName("fade"), nullptr);
    EXPECT_EQ(styleObject->transformationForName("fade")->name(), "Fade");
    EXPECT_EQ(styleObject->transformationForName("fade")->angle(), 45);
    // A transformation needs no properties: an absent value still adds one under the given name.
    styleObject->addTransformation("Spin", NQValue());
    ASSERT_NE(styleObject->transformationForName("spin"), nullptr);
    styleObject->addTransformation("", NQValue());
    EXPECT_EQ(styleObject->transformationsByName().size(), 2u);
}

TEST(NQStyleKBObject, IsTheCurrentModelsCurrentStyleObject) {
    // Checked before any model is made current; without one there is no current style object.
    EXPECT_EQ(NQStyleKBObject::currentStyleObject(), nullptr);
    auto styleObject = nqtest::loadStyleObject(json("{}"));
    auto model = NQModel::create(NQKBObjectsModel::create());
    model->setCurrentStyleObject(styleObject);
    // Makes the model current for the rest of this test, so the next test starts without it again.
    NQScopedCurrentModel current(model);
    EXPECT_EQ(NQStyleKBObject::currentStyleObject(), styleObject);
}

// A font is complete with its name, file name and internal name. The round trip keeps all three,
// and an archive that lacks one of them decodes to null.
TEST(NQStyleCustomFont, RoundTripsAndNeedsItsTexts) {
    auto font = nqtest::roundTrip<NQStyleCustomFont>(
        std::make_shared<NQStyleCustomFont>("Brand", "brand.ttf", "BrandSans-Regular"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->name(), "Brand");
    EXPECT_EQ(font->fileName(), "brand.ttf");
    EXPECT_EQ(font->internalName(), "BrandSans-Regular");
    // The internal name is missing from this archive.
    EXPECT_EQ(nqtest::decodeImpostor<NQStyleCustomFont>([](NQKeyedArchiver& coder) {
                  coder.encodeString(std::string("Brand"), "name.nq");
                  coder.encodeString(std::string("brand.ttf"), "nq.customfont.filename");
              }),
              nullptr);
    // The file name and internal name are present, but the name itself is missing.
    EXPECT_EQ(nqtest::decodeImpostor<NQStyleCustomFont>([](NQKeyedArchiver& coder) {
                  coder.encodeString(std::string("brand.ttf"), "nq.customfont.filename");
                  coder.encodeString(std::string("Brand"), "nq.customfont.internalname");
              }),
              nullptr);
}

// A theme holding what a loaded style object holds: its classes owned by it, a transformation, a font.
std::shared_ptr<NQTheme> filledTheme() {
    auto theme = NQTheme::create("Looks");
    auto card = NQThemeClass::create(
        "Card", {{std::string(NQStyleClassPropertyNameBackgroundColor), nqtest::color(1, 0, 0)}}, {});
    // nullopt is the answer when the class was accepted. A failure is reported here, although the
    // function goes on to return the theme.
    EXPECT_EQ(theme->addStyleClass(card), std::nullopt);
    theme->addTransformation("Fade", NQValue());
    theme->setCustomFonts({std::make_shared<NQStyleCustomFont>("Brand", "brand.ttf", "BrandSans")});
    return theme;
}

// Archives a filled theme and decodes it, then a bare one. Besides the values, the links between
// the objects have to be restored.
TEST(NQStyleKBObject, RoundTripsWithItsClassesOwnedByIt) {
    auto decoded = nqtest::roundTrip<NQTheme>(filledTheme());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Looks");
    auto card = decoded->styleClassForName("CARD");
    ASSERT_NE(card, nullptr);
    // The class must point to the decoded theme, not to the original or to nothing, because name
    // lookups that start from a class go through its owner.
    EXPECT_EQ(card->styleKBObject(), decoded);
    EXPECT_EQ(NQStyleClassWithBackgroundHelper::backgroundColorFromStyleClass(card, nullptr),
              (NQColor{1, 0, 0, 1}));
    EXPECT_NE(decoded->transformationForName("fade"), nullptr);
    ASSERT_EQ(decoded->customFonts().size(), 1u);
    EXPECT_EQ(decoded->customFonts()[0]->internalName(), "BrandSans");

    // A theme without classes of its own holds its default classes only.
    const auto original = NQTheme::create("Bare");
    auto bare = nqtest::roundTrip<NQTheme>(original);
    ASSERT_NE(bare, nullptr);
    // Collects the map's keys in its own order, so two themes can be compared without comparing
    // their class objects.
    const auto names = [](const NQStyleKBObject& styleObject) {
        std::vector<std::string> classNames;
        for (const auto& entry : styleObject.styleClassesByName()) {
            classNames.push_back(entry.first);
        }
        return classNames;
    };
    // A new theme brings default classes with it, so the decoded one is compared with the original
    // instead of being expected to be empty.
    EXPECT_EQ(names(*bare), names(*original));
    EXPECT_TRUE(bare->transformationsByName().empty());
    EXPECT_TRUE(bare->customFonts().empty());
}

// Builds archives by hand, starting from the smallest one that decodes and then spoiling it with
// one wrong collection, so that a null answer can be traced to that collection.
TEST(NQStyleKBObject, RefusesArchivesWhoseCollectionsAreMissingOrWrong) {
    const auto named = [](NQKeyedArchiver& coder) { coder.encodeString(std::string("Looks"), "name.nq"); };
    // The theme (the kind archived here) also needs its default classes.
    const auto withClasses = [named](NQKeyedArchiver& coder) {
        named(coder);
        coder.encodeValue(NQValue::dictionary({}), "styleClassesByName.nq");
        coder.encodeValue(NQValue::dictionary({}), "defaultThemeClassesByFullName.nq");
    };
    EXPECT_EQ(nqtest::decodeImpostor<NQTheme>(named), nullptr);
    // The counterpart to the refusals: transformations and fonts may be missing altogether, so the
    // failures further down come from wrong content.
    EXPECT_NE(nqtest::decodeImpostor<NQTheme>(withClasses), nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQTheme>([](NQKeyedArchiver& coder) {
                  coder.encodeValue(NQValue::dictionary({}), "styleClassesByName.nq");
              }),
              nullptr);
    // The transformations have to be a dictionary by name; an array is refused, not skipped.
    EXPECT_EQ(nqtest::decodeImpostor<NQTheme>([withClasses](NQKeyedArchiver& coder) {
                  withClasses(coder);
                  coder.encodeValue(NQValue::array({NQValue::string("Fade")}), "trfByName.nq");
              }),
              nullptr);
    // The reverse for the fonts: a dictionary stands where a list is expected.
    EXPECT_EQ(nqtest::decodeImpostor<NQTheme>([withClasses](NQKeyedArchiver& coder) {
                  withClasses(coder);
                  coder.encodeValue(NQValue::dictionary({{"brand", NQValue::string("brand.ttf")}}),
                                    "customFonts.nq");
              }),
              nullptr);
    EXPECT_EQ(nqtest::decodeImpostor<NQTheme>([named](NQKeyedArchiver& coder) {
                  named(coder);
                  // The map of classes has the right shape, but its entry is a string and not a
                  // style class.
                  coder.encodeValue(NQValue::dictionary({{"card", NQValue::string("Card")}}),
                                    "styleClassesByName.nq");
              }),
              nullptr);
}

} // namespace
