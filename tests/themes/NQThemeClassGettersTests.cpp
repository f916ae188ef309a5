// The typed getters of a theme's class of each kind, for the default theme
// and for a theme loaded from a document.

#include "NQObjectsModel/actions/NQCallOptions.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassApplication.h"
#include "NQObjectsModel/themes/NQThemeClassApplicationBars.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeReadOnly.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassAttributeTitle.h"
#include "NQObjectsModel/themes/NQThemeClassForm.h"
#include "NQObjectsModel/themes/NQThemeClassGroup.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassLabelSubtitle.h"
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Classes = std::pair<std::shared_ptr<NQThemeClass>, std::shared_ptr<NQThemeClass>>;

// A table pairs the full name of a kind with a function that calls the theme's two typed getters
// for it, so one loop can check many kinds on a given theme. In the shared default theme both
// getters must return the same object; in a loaded theme they must return different ones, with the
// default class free of values. Forms are checked apart from the table, because a form class
// exists only where one is declared.
struct Getters {
    std::string fullName;
    // The theme's class of the kind and its default one.
    std::function<Classes(const NQTheme&)> classes;
};

// The suffix is pasted onto both method names, so it must match their spelling exactly. It can
// differ from the class's full name: LabelSubTitle goes with "TextBlockSubtitle". Turning the
// typed pointers into base pointers needs the full definition of each kind, so its header must be
// included. The lambda captures nothing and works for whichever theme it is given.
#define NQ_GETTERS(Suffix, FullName)                                                                         \
    Getters {                                                                                                \
        FullName, [](const NQTheme& theme) {                                                                 \
            return Classes(theme.themeClass##Suffix(), theme.defaultThemeClass##Suffix());                   \
        }                                                                                                    \
    }

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Form must stay out of it, since the loops assert that both getters return a class.
const std::vector<Getters>& everyKindsGetters() {
    static const std::vector<Getters> getters{
        NQ_GETTERS(Application, "Application"),
        NQ_GETTERS(ApplicationBars, "ApplicationBars"),
        NQ_GETTERS(Attribute, "Attribute"),
        NQ_GETTERS(AttributeTitle, "AttributeTitle"),
        NQ_GETTERS(AttributeSubtitle, "AttributeSubtitle"),
        NQ_GETTERS(AttributeReadOnly, "AttributeReadOnly"),
        NQ_GETTERS(Label, "TextBlock"),
        NQ_GETTERS(LabelTitle, "TextBlockTitle"),
        NQ_GETTERS(LabelSubTitle, "TextBlockSubtitle"),
        NQ_GETTERS(Group, "Group"),
        NQ_GETTERS(GroupSeparator, "GroupSeparator"),
    };
    return getters;
}

// A document that does not load adds a failure and gives null, so tests assert the result before
// they use it.
std::shared_ptr<NQTheme> load(std::string_view document) {
    auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Dune", nqtest::json(document), {});
    EXPECT_TRUE(theme.has_value()) << (theme ? "" : theme.error().description());
    return theme ? *theme : nullptr;
}

TEST(NQThemeClassGetters, TheDefaultThemesClassesAreItsDefaultClasses) {
    const auto theme = NQTheme::defaultTheme();
    // Pointers are compared, so each call must return the same shared object. A change made to it
    // by one test would be seen by others in the same process.
    EXPECT_EQ(NQTheme::defaultTheme(), theme);
    EXPECT_EQ(theme->name(), "");
    EXPECT_EQ(theme->darkThemeName(), std::nullopt);
    EXPECT_EQ(theme->keyColor(), std::nullopt);
    for (const Getters& getters : everyKindsGetters()) {
        const auto [themeClass, defaultClass] = getters.classes(*theme);
        ASSERT_NE(themeClass, nullptr) << getters.fullName;
        // Identity is meant here, not equal contents: the default theme's own classes are its
        // default ones.
        EXPECT_EQ(themeClass, defaultClass) << getters.fullName;
        EXPECT_EQ(themeClass->name(), getters.fullName);
    }
    // Forms are the exception: the default theme has no such class under either getter.
    EXPECT_EQ(theme->themeClassForm(), nullptr);
    EXPECT_EQ(theme->defaultThemeClassForm(), nullptr);
}

TEST(NQThemeClassGetters, ALoadedThemeAnswersItsOwnClassesAndFreshDefaultOnes) {
    // Most of the kinds in the table are not mentioned in this document, so the loop also shows
    // that a loaded theme supplies them itself.
    const auto theme = load(R"({"Styles": [{"Name": "Attribute", "font_size": 18,
                                            "Styles": [{"Name": "AttributeTitle", "font_size": 20}]},
                                           {"Name": "Form", "call_type": "popup"}]})");
    ASSERT_NE(theme, nullptr);
    for (const Getters& getters : everyKindsGetters()) {
        const auto [themeClass, defaultClass] = getters.classes(*theme);
        ASSERT_NE(themeClass, nullptr) << getters.fullName;
        ASSERT_NE(defaultClass, nullptr) << getters.fullName;
        // In a loaded theme the two must be separate objects, or values from the document would
        // show up in the defaults.
        EXPECT_NE(themeClass, defaultClass) << getters.fullName;
        EXPECT_EQ(themeClass, theme->themeClassForFullName(getters.fullName)) << getters.fullName;
        // Even for Attribute, which sets a font size of 18 here, the default class holds no
        // values.
        EXPECT_TRUE(defaultClass->propertiesValuesByName().empty()) << getters.fullName;
    }
    // The nested class's own 20 wins over the 18 of the Attribute class around it.
    EXPECT_EQ(theme->themeClassAttributeTitle()->fontSize(), 20);
    // The nested class is a single object, whether it is reached through its parent or through the
    // theme's getter.
    EXPECT_EQ(theme->themeClassAttribute()->themeSubClassForName("AttributeTitle"),
              theme->themeClassAttributeTitle());
    ASSERT_NE(theme->themeClassForm(), nullptr);
    EXPECT_EQ(theme->themeClassForm()->callOptions()->type(), NQCallOptionType::Popup);
    // Declaring a form adds it to the theme only; there is still no default form.
    EXPECT_EQ(theme->defaultThemeClassForm(), nullptr);
}

TEST(NQThemeClassGetters, AClassOfAnotherKindUnderAKindsNameIsNotThatKindsClass) {
    const auto theme = load("{}");
    ASSERT_NE(theme, nullptr);
    // The first argument is the name of the class and the second the kind it is built as, so this
    // puts an application class under the name Form.
    ASSERT_NE(theme->addClassWithName("Form", "Application", nqtest::json("{}")), nullptr);
    EXPECT_NE(theme->themeClassForFullName("Form"), nullptr);
    // The lookup by name finds the class, but the typed getter also checks its kind and gives null
    // instead of a wrongly typed pointer.
    EXPECT_EQ(theme->themeClassForm(), nullptr);
}

} // namespace
