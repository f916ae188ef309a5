/*
 * Checks how an NQTheme is built from a JSON document, looked up by class name, changed, archived
 * and decoded again. The fixture registers test kinds, so what a load yields depends on those
 * registrations rather than on the application's real kinds. Most tests go through the fixture's
 * load and then compare class names, parents and property values. The archive tests go further and
 * feed decoded or hand-written archives back in. The last test stands apart from the fixture and
 * asks several threads for the one shared default theme.
 */
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "model/NQModelTestSupport.h"
#include "styles/NQStyleTestSupport.h"
#include "themes/NQThemeClassTestSupport.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using nqtest::decodeImpostor;
using nqtest::json;
using nqtest::roundTrip;

// Stands in for the application kind, whose entry may carry the key colour.
class TestApplicationThemeClass : public nqtest::TestThemeClassKind<TestApplicationThemeClass, NQThemeClass> {
public:
    NQ_OBJECT_CLASS(TestApplicationThemeClass)
    using TestThemeClassKind::TestThemeClassKind;
    // The function-local static gives one kind object that lives to the end of the run, so the
    // pointer the fixture hands to the library stays valid while it is registered.
    static const NQThemeClassKind& themeClassKind() {
        static const NQThemeClassKind kind{.className = "NQThemeClassApplication",
                                           .superKind = "NQThemeClass",
                                           .fullName = "Application",
                                           .type = NQThemeClassType::Application,
                                           .make = &make<TestApplicationThemeClass>,
                                           .madeFromTopLevelEntry = true,
                                           .requiredTopLevel = true};
        return kind;
    }
    // The value is stored only when a colour could be read. Without one the property stays absent,
    // which lets the theme's key colour fall through to the colours written in the entry itself.
    void loadClassSpecificPropertiesValuesByName(NQStyleClassPropertyValues& values, const NQValue& metadata,
                                                 NQObjectType styleObjectType) const override {
        if (NQValue color =
                NQStyleClassHelper::loadColorProperty(metadata["action_tint_color"], styleObjectType)) {
            values.insert_or_assign(std::string(NQStyleClassPropertyNameApplicationActionTintColor), color);
        }
    }
};

// Holds the registrations every theme test here relies on. Members are built in declaration order,
// so the shared test kinds are in place before the application kind is added, and that one is
// taken out again first.
class NQThemeTest : public testing::Test {
protected:
    nqtest::ScopedTestThemeClassKinds kinds;
    NQRegistry<const NQThemeClassKind*>::Scoped application{
        NQThemeClassKind::library(), "NQThemeClassApplication", &TestApplicationThemeClass::themeClassKind()};

    // Decoding an archive creates objects by class name, so the local application class has to be
    // known to the coding registry before the round trip test can restore a theme that holds one.
    void SetUp() override { NQCodingRegistry::shared().registerClass<TestApplicationThemeClass>(); }

    // The expectation does not stop the test, so a failed load is reported with its error text and
    // then gives null. Callers assert on the result before using it.
    static std::shared_ptr<NQTheme> load(std::string_view document) {
        auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Carmine", json(document), {});
        EXPECT_TRUE(theme.has_value()) << (theme ? "" : theme.error().description());
        return theme ? *theme : nullptr;
    }
    // Collects the map's keys into an ordered set, so comparisons do not depend on the order of
    // the map. The keys are the lower-case full names: an entry named "Panel" shows up as "panel".
    static std::set<std::string> classNames(const NQTheme::ThemeClasses& classes) {
        std::set<std::string> names;
        for (const auto& entry : classes) {
            names.insert(entry.first);
        }
        return names;
    }
    // One class for each kind that a theme supplies by itself under the fixture's registrations. A
    // change to the registered kinds must be matched here, since several tests compare the whole
    // set.
    const std::set<std::string> defaultNames{"application", "panel", "paneltitle", "panelfooter", "picture"};
};

// A missing class list and an empty one must behave alike. In both cases the theme uses the
// default classes themselves, so the two maps have the same names and every class reports itself
// as a default.
TEST_F(NQThemeTest, WithoutClassesAThemesClassesAreItsDefaultClasses) {
    for (std::string_view document : {"{}", R"({"Styles": []})"}) {
        auto theme = load(document);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(classNames(theme->themeClassesByFullName()), defaultNames);
        EXPECT_EQ(classNames(theme->defaultThemeClassesByFullName()), defaultNames);
        for (const auto& [name, themeClass] : theme->themeClassesByFullName()) {
            EXPECT_TRUE(themeClass->isDefaultThemeClass()) << name;
            EXPECT_EQ(themeClass->theme(), theme) << name;
        }
        // Lookup by full name ignores case. The title hangs below the panel while the panel hangs
        // directly below the theme, which shows that the default classes form a tree and not a
        // flat list.
        auto title = theme->themeClassForFullName("PANELTITLE");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->className(), "TestPanelTitleThemeClass");
        EXPECT_EQ(title->parentThemeClass(), theme->themeClassForFullName("Panel"));
        EXPECT_EQ(theme->themeClassForFullName("Panel")->parentMember(), theme);
    }
}

// One entry in the document is enough to end the use of the default classes as the theme's own.
// The missing kinds are then added beside the document's classes, giving the five default names
// plus "bold". The nested "Styles" is a single object here, and it is accepted just like an array.
TEST_F(NQThemeTest, ADocumentsClassesAreCompletedWithTheKindsItLacks) {
    auto theme = load(R"({"Styles": [{"Name": "Panel", "caption": "Own", "Styles": {"Name": "Bold"}}]})");
    ASSERT_NE(theme, nullptr);
    std::set<std::string> expected = defaultNames;
    expected.insert("bold");
    EXPECT_EQ(classNames(theme->themeClassesByFullName()), expected);
    auto panel = theme->themeClassForFullName("panel");
    EXPECT_EQ(panel->ownPropertyValueForName("caption"), NQValue::string("Own"));
    EXPECT_FALSE(panel->isDefaultThemeClass());
    // The document's panel and the default panel exist side by side. The caption "Own" belongs to
    // the first, and the second must keep all its properties at their defaults.
    EXPECT_NE(panel, theme->defaultThemeClassForFullName("Panel"));
    EXPECT_TRUE(theme->defaultThemeClassForFullName("PANEL")->hasAllPropertiesDefault());
    // The three are Bold from the document and the title and footer that complete the panel.
    // Completion therefore reaches into classes the document did supply, not only the top level.
    EXPECT_EQ(panel->themeSubClassesByName().size(), 3U);
    EXPECT_EQ(theme->themeClassForFullName("BOLD"), panel->themeSubClassForName("Bold"));
    EXPECT_EQ(theme->themeClassForFullName("PanelTitle"), panel->themeSubClassForName("PanelTitle"));
    auto picture = theme->themeClassForFullName("Picture");
    // Picture is absent from the document, yet the class filled in for it is not the default one.
    // It is an ordinary class of this theme with the theme as its parent.
    EXPECT_FALSE(picture->isDefaultThemeClass());
    EXPECT_EQ(picture->parentMember(), theme);
    EXPECT_EQ(theme->themeClassForFullName("Nothing"), nullptr);
}

struct EntryKindCase {
    std::string entryName;
    std::string className;
};

// Covers the choice of class for a top-level entry. "Banner" matches a registered kind, "Custom"
// gets its class from the host, and "Other" matches nothing and becomes a plain NQThemeClass.
// "PanelTitle" is plain as well, although the same name below a default panel yields
// TestPanelTitleThemeClass.
TEST_F(NQThemeTest, AnEntryNamesItsKindExactlyElseAHostKindElseItIsAPlainThemeClass) {
    const std::vector<EntryKindCase> cases = {
        {"Banner", "TestBannerThemeClass"},
        {"Custom", "CustomThemeClass"},
        {"Other", "NQThemeClass"},
        {"PanelTitle", "NQThemeClass"},
    };
    for (const auto& testCase : cases) {
        auto theme = load(R"({"Styles": [{"Name": ")" + testCase.entryName + R"("}]})");
        ASSERT_NE(theme, nullptr);
        auto themeClass = theme->themeClassForFullName(testCase.entryName);
        ASSERT_NE(themeClass, nullptr) << testCase.entryName;
        EXPECT_EQ(themeClass->className(), testCase.className) << testCase.entryName;
        EXPECT_EQ(themeClass->parentMember(), theme) << testCase.entryName;
    }
    // A class named "panel" does not stand for the kind "Panel": the class
    // of the kind, made after the document's, is the one found by name.
    auto theme = load(R"({"Styles": [{"Name": "panel", "caption": "Own"}, {"Name": "Banner"}]})");
    EXPECT_EQ(theme->themeClassForFullName("panel")->className(), "TestPanelThemeClass");
    EXPECT_TRUE(theme->themeClassForFullName("panel")->hasAllPropertiesDefault());
    // Having a kind does not imply having a default class: an entry "Banner" gets its own class,
    // but the default set has nothing under that name.
    EXPECT_EQ(theme->defaultThemeClassForFullName("Banner"), nullptr);
}

// The application text is spliced into the entry after its name. An empty optional means that the
// theme must report no colour at all.
struct KeyColorCase {
    std::string application;
    std::optional<NQColor> keyColor;
    std::optional<NQColor> legacyKeyColor;
};

// The cases run in order of precedence. With a red action tint the key colour is red and the
// legacy colour stays empty, even though a green "KeyColor" is listed. Without a tint, a named
// colour in "Colors" wins over "qv_key_color", so the third case gives green and not blue. The
// name matches regardless of case and with or without the space. A named colour that cannot be
// read is passed over, so the fourth case falls back to blue.
TEST_F(NQThemeTest, TheKeyColourIsTheActionTintElseTheApplicationEntrysKeyColour) {
    const NQColor red{1, 0, 0, 1};
    const NQColor green{0, 1, 0, 1};
    const NQColor blue{0, 0, 1, 1};
    const std::vector<KeyColorCase> cases = {
        {R"("action_tint_color": "#FF0000", "Colors": [{"Name": "KeyColor", "Color": "#00FF00"}])", red,
         std::nullopt},
        {R"("Colors": [{"Name": "Primary", "Color": "#0000FF"}, {"Name": "keycolor", "Color": "#00FF00"}])",
         green, green},
        {R"("Colors": {"Name": "KEY COLOR", "Color": "#00FF00"}, "qv_key_color": "#0000FF")", green, green},
        {R"("Colors": [{"Name": "Key Color", "Color": "none"}, {"Name": "", "Color": "#FF0000"}],
            "qv_key_color": "#0000FF")",
         blue, blue},
        {R"("qv_key_color": "nothing")", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& testCase : cases) {
        // The comma is added only when there is text to follow it. With none, the entry is just
        // its name and the JSON stays valid.
        auto theme = load(R"({"Styles": [{"Name": "Application")" +
                          (testCase.application.empty() ? "" : ", " + testCase.application) + "}]}");
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->keyColor(), testCase.keyColor) << testCase.application;
        EXPECT_EQ(theme->legacyKeyColor(), testCase.legacyKeyColor) << testCase.application;
    }
    // Only the application kind's entry gives one.
    EXPECT_EQ(load(R"({"Styles": [{"Name": "Other", "qv_key_color": "#0000FF"}]})")->keyColor(),
              std::nullopt);
}

// Only a reference with the expected prefix counts, and the name is what follows it, here "Night".
// A bare name, another prefix, or a string in place of the properties dictionary gives no dark
// theme and still loads without an error.
TEST_F(NQThemeTest, TheDarkThemeIsAThemeReferenceInTheDocumentsProperties) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {R"({})", std::nullopt},
        {R"({"Properties": {}})", std::nullopt},
        {R"({"Properties": {"other": 1}})", std::nullopt},
        {R"({"Properties": {"dark_theme": "Night"}})", std::nullopt},
        {R"({"Properties": {"dark_theme": "78b3fa0e-174c-4b2b-8716-718167a428b5-Night"}})", std::nullopt},
        {R"({"Properties": {"dark_theme": "c804fdbd-7c0b-440d-8527-4316c92649a6-Night"}})", "Night"},
        {R"({"Properties": "c804fdbd-7c0b-440d-8527-4316c92649a6-Night"})", std::nullopt},
    };
    // The static reader and a full load must agree for each document, so a caller can learn the
    // dark theme's name from the metadata without building the theme.
    for (const auto& [document, darkThemeName] : cases) {
        EXPECT_EQ(NQTheme::darkThemeNameFromMetadata(json(document)), darkThemeName) << document;
        EXPECT_EQ(load(document)->darkThemeName(), darkThemeName) << document;
    }
    EXPECT_EQ(NQTheme::darkThemeNameFromMetadata(NQValue()), std::nullopt);
}

TEST_F(NQThemeTest, ALoadedThemeKeepsItsSectionsAndAnEntryThatIsNoClassFailsTheLoad) {
    auto theme = load(R"({"Styles": [{"Name": "Panel"}], "Transformations": [{"Name": "Fade"}],
                         "Fonts": [{"Name": "Brand", "FileName": "brand.ttf", "InternalName": "BrandSans"}]})");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->name(), "Carmine");
    EXPECT_NE(theme->transformationForName("fade"), nullptr);
    EXPECT_EQ(theme->customFonts().size(), 1U);

    // A number among the classes is not skipped: the load as a whole returns an error and no
    // partly filled theme.
    auto failed = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Carmine", json(R"({"Styles": [7]})"), {});
    ASSERT_FALSE(failed.has_value());
}

// Classes can enter a theme by three routes, and each must refuse a plain NQStyleClass. These
// calls return an optional error, so an empty optional means success.
TEST_F(NQThemeTest, AThemeHoldsThemeClassesOnly) {
    auto theme = NQTheme::create("Carmine");
    const auto before = classNames(theme->themeClassesByFullName());
    const auto plain = std::make_shared<NQStyleClass>("Card");
    // All three calls run while the list is built, before the first check in the body. The names
    // compared after the loop thus show that none of the refused calls changed the theme,
    // including the two that would replace its classes.
    for (const auto& error : {theme->addStyleClass(plain), theme->replaceStyleClasses({plain}),
                              theme->setStyleClassesByName({{"card", plain}})}) {
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->description().find("NQTheme style class must be NQThemeClass"), std::string::npos);
    }
    EXPECT_EQ(classNames(theme->themeClassesByFullName()), before);
    EXPECT_EQ(theme->styleClassForName("card"), nullptr);

    auto card = NQThemeClass::make<NQThemeClass>("Card", NQValue());
    EXPECT_EQ(theme->addStyleClass(card), std::nullopt);
    EXPECT_EQ(theme->themeClassForFullName("CARD"), card);
    EXPECT_EQ(card->parentMember(), theme);
    // Adding null is accepted and reports no error.
    EXPECT_EQ(theme->addStyleClass(nullptr), std::nullopt);

    auto wide = NQThemeClass::make<NQThemeClass>("Wide", NQValue());
    // Replacing leaves exactly the given classes. Nothing is completed from the kinds, so the
    // default names and "card" are gone and only "wide" remains.
    EXPECT_EQ(theme->replaceStyleClasses({wide}), std::nullopt);
    EXPECT_EQ(classNames(theme->themeClassesByFullName()), std::set<std::string>{"wide"});
    EXPECT_EQ(wide->theme(), theme);
}

// The new class takes its kind from the parent, not from its own name: "Wide" matches no kind but
// becomes a TestPanelThemeClass. It is reachable both through the theme and through the panel, and
// it reads the caption "Top" from the panel because it has none of its own.
TEST_F(NQThemeTest, AClassAddedUnderAParentIsOfItsKindAndInheritsFromIt) {
    auto theme = load(R"({"Styles": [{"Name": "Panel", "caption": "Top"}]})");
    auto wide = theme->addClassWithName("Wide", "panel", json(R"({"Styles": {"Name": "Wider"}})"));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->className(), "TestPanelThemeClass");
    EXPECT_EQ(theme->themeClassForFullName("WIDE"), wide);
    EXPECT_EQ(theme->themeClassForFullName("Panel")->themeSubClassForName("Wide"), wide);
    EXPECT_EQ(wide->propertyValueForName("caption"), NQValue::string("Top"));
    EXPECT_EQ(wide->theme(), theme);

    const auto before = classNames(theme->themeClassesByFullName());
    // An unknown parent gives null and must leave the theme's set of names as it was.
    EXPECT_EQ(theme->addClassWithName("Lost", "Nowhere", NQValue()), nullptr);
    EXPECT_EQ(classNames(theme->themeClassesByFullName()), before);
}

// The document sets something in each part that the archive has to carry: a dark theme, a blue key
// colour, an own caption and a nested class. After decoding, both the theme's classes and the
// separate default classes must be back.
TEST_F(NQThemeTest, TheArchiveKeepsTheTreeTheDefaultClassesTheKeyColourAndTheDarkTheme) {
    auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>(
        "Carmine", json(R"({"Properties": {"dark_theme": "c804fdbd-7c0b-440d-8527-4316c92649a6-Night"},
                 "Styles": [{"Name": "Application", "qv_key_color": "#0000FF"},
                            {"Name": "Panel", "caption": "Top", "Styles": {"Name": "Bold"}}]})"),
        {});
    ASSERT_TRUE(theme.has_value());
    auto decoded = roundTrip<NQTheme>(*theme);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->name(), "Carmine");
    EXPECT_EQ(decoded->darkThemeName(), "Night");
    EXPECT_EQ(decoded->legacyKeyColor(), (NQColor{0, 0, 1, 1}));
    EXPECT_EQ(classNames(decoded->themeClassesByFullName()), classNames((*theme)->themeClassesByFullName()));
    EXPECT_EQ(classNames(decoded->defaultThemeClassesByFullName()), defaultNames);
    auto bold = decoded->themeClassForFullName("bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->className(), "TestPanelThemeClass");
    // Bold has no caption of its own, so reading "Top" proves that the link to its parent was
    // restored and not just the class itself.
    EXPECT_EQ(bold->propertyValueForName("caption"), NQValue::string("Top"));
    EXPECT_EQ(bold->theme(), decoded);
    EXPECT_EQ(decoded->themeClassForFullName("PanelFooter")->className(), "TestPanelFooterThemeClass");
    EXPECT_TRUE(decoded->defaultThemeClassForFullName("PanelFooter")->isDefaultThemeClass());

    // Decoding through the base type must still yield an NQTheme. This theme has neither a dark
    // theme nor a key colour, and both must come back as absent rather than as empty values.
    auto light = roundTrip<NQStyleKBObject>(NQTheme::create("Day"));
    ASSERT_NE(std::dynamic_pointer_cast<NQTheme>(light), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<NQTheme>(light)->darkThemeName(), std::nullopt);
    EXPECT_EQ(std::dynamic_pointer_cast<NQTheme>(light)->legacyKeyColor(), std::nullopt);
}

// Writes archives by hand under the name NQTheme, so that contents no real theme would encode can
// reach the decoder. A refusal shows as a null result.
TEST_F(NQThemeTest, DecodingRefusesWhatNoThemeHolds) {
    const auto themeClasses = [](std::shared_ptr<NQObject> themeClass) {
        return NQValue::dictionary({{"card", NQValue::object(std::move(themeClass))}});
    };
    // Only the default classes are optional: an empty optional leaves their key out of the archive
    // entirely, which differs from writing a value of the wrong type.
    const auto archive = [&](NQValue styleClasses, std::optional<NQValue> defaults, NQValue keyColor,
                             NQValue darkThemeName) {
        return decodeImpostor<NQTheme>("NQTheme", [=](NQKeyedArchiver& coder) {
            coder.encodeString("Carmine", "name.nq");
            coder.encodeValue(styleClasses, "styleClassesByName.nq");
            if (defaults) {
                coder.encodeValue(*defaults, "defaultThemeClassesByFullName.nq");
            }
            coder.encodeValue(keyColor, "keyColor.nq");
            coder.encodeValue(darkThemeName, "darkThemeName.nq");
        });
    };
    const NQValue themeClass = themeClasses(NQThemeClass::make<NQThemeClass>("Card", NQValue()));
    const NQValue plainClass = themeClasses(std::make_shared<NQStyleClass>("Card"));
    const NQValue blue = NQValue::object(std::make_shared<NQColorObject>(NQColor{0, 0, 1, 1}));
    // This archive is well formed and must decode. Each of the following ones changes a single
    // part of it, so a null result can be put down to that part.
    EXPECT_NE(archive(themeClass, themeClass, blue, NQValue::string("Night")), nullptr);
    EXPECT_EQ(archive(themeClass, std::nullopt, blue, NQValue::string("Night")), nullptr);
    EXPECT_EQ(archive(themeClass, plainClass, blue, NQValue::string("Night")), nullptr);
    EXPECT_EQ(archive(plainClass, themeClass, blue, NQValue::string("Night")), nullptr);
    EXPECT_EQ(archive(themeClass, themeClass, NQValue::string("#0000FF"), NQValue::string("Night")), nullptr);
    EXPECT_EQ(archive(themeClass, themeClass, blue, NQValue::integer(7)), nullptr);
}

// Uses no fixture, so the shared theme is not created while the test kinds are registered. Four
// threads and the test itself ask for it, and all must receive the same object.
TEST(NQTheme, DefaultThemeIsOneUnnamedThemeOfItsDefaultClasses) {
    std::vector<std::future<std::shared_ptr<NQTheme>>> askers;
    for (int i = 0; i < 4; ++i) {
        // The async policy forces real threads. A deferred call would run only at get, one after
        // the other on the test's thread, and would not exercise concurrent first use.
        askers.push_back(std::async(std::launch::async, [] { return NQTheme::defaultTheme(); }));
    }
    auto theme = NQTheme::defaultTheme();
    ASSERT_NE(theme, nullptr);
    for (auto& asker : askers) {
        EXPECT_EQ(asker.get(), theme);
    }
    EXPECT_EQ(theme->name(), "");
    EXPECT_EQ(theme->darkThemeName(), std::nullopt);
    EXPECT_EQ(theme->keyColor(), std::nullopt);
    EXPECT_TRUE(theme->transformationsByName().empty());
    EXPECT_TRUE(theme->customFonts().empty());
    for (const auto& [name, themeClass] : theme->themeClassesByFullName()) {
        EXPECT_EQ(theme->defaultThemeClassForFullName(name), themeClass) << name;
    }
    // The loop shows that each class is also the default one of that name. Equal sizes then rule
    // out a default class that the theme itself lacks.
    EXPECT_EQ(theme->themeClassesByFullName().size(), theme->defaultThemeClassesByFullName().size());
}

} // namespace
