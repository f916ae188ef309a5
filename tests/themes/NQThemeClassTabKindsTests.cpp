// The tab and tab-page kinds: the strip's position, colours and height, the
// page classes with their defaults, and the pages' text defaults.

#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/themes/NQThemeClassTab.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageSelected.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageUnselected.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"
#include "themes/NQThemeKindsTestSupport.h"

#include "NQFoundation/ui/NQSystemColor.h"

#include <gtest/gtest.h>

namespace {

// Makes a tab class that stands alone, with no theme and no parent, so a value can come only from
// the metadata or from a default. The static cast holds because make is told to build exactly this
// type.
std::shared_ptr<NQThemeClassTab> tab(std::string_view metadata) {
    return std::static_pointer_cast<NQThemeClassTab>(
        NQThemeClass::make<NQThemeClassTab>("Tab", nqtest::json(metadata)));
}

// The word is matched with its case: "Bottom" and "top" both end as Default, just as a missing key
// does.
TEST(NQThemeClassTabKinds, ThePositionIsTheBottomOnlyForThatWord) {
    struct Case {
        const char* metadata;
        NQThemeClassTabPosition position;
    };
    const Case cases[] = {
        {R"j({"tabs_position": "bottom"})j", NQThemeClassTabPosition::Bottom},
        {R"j({"tabs_position": "Bottom"})j", NQThemeClassTabPosition::Default},
        {R"j({"tabs_position": "top"})j", NQThemeClassTabPosition::Default},
        {"{}", NQThemeClassTabPosition::Default},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tab(c.metadata)->tabsPosition(), c.position) << c.metadata;
    }
    // With no class to read from, the caller's own fallback comes back, even where it is not
    // Default.
    EXPECT_EQ(NQThemeClassTab::tabsPositionFromStyleClass(nullptr, nullptr, NQThemeClassTabPosition::Bottom),
              NQThemeClassTabPosition::Bottom);
    // An empty position stops the search up the chain in a theme, and is no position.
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Tab", "tabs_position": "bottom",
        "Styles": [{"Name": "Top", "tabs_position": ""}]}]})j");
    // Had the empty text been passed over, Top would have inherited "bottom" from Tab.
    EXPECT_EQ(nqtest::themeClassOf<NQThemeClassTab>(theme, "Top")->tabsPosition(),
              NQThemeClassTabPosition::Default);
    // Read as design-system metadata, the empty text leaves no entry at all.
    EXPECT_TRUE(
        nqtest::designSystemValues(NQThemeClassTab::themeClassKind(), R"j({"tabs_position": ""})j").empty());
}

TEST(NQThemeClassTabKinds, TheStripsHeightIsAPositiveLengthInPointsOrZero) {
    struct Case {
        const char* metadata;
        double height;
    };
    // Text and numbers are both read: "48" gives 48 and 40.5 stays as it is. A percentage has no
    // size in points, so "50%" gives 0, as do "tall" and a missing key.
    const Case cases[] = {
        {R"j({"tab_strip_height": "48"})j", 48},  {R"j({"tab_strip_height": 40.5})j", 40.5},
        {R"j({"tab_strip_height": "50%"})j", 0},  {R"j({"tab_strip_height": "0"})j", 0},
        {R"j({"tab_strip_height": "tall"})j", 0}, {"{}", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tab(c.metadata)->tabStripHeight(), c.height) << c.metadata;
    }
    // A height that is no length is stored as 0, which no default replaces.
    EXPECT_EQ(tab(R"j({"tab_strip_height": "50%"})j")->ownPropertyValueForName("tab_strip_height"),
              NQValue::integer(0));
}

// The separator has a system colour to fall back on, while the indicator has none and answers no
// colour.
TEST(NQThemeClassTabKinds, TheSeparatorColourIsNeverNone) {
    const auto plain = tab("{}");
    EXPECT_EQ(plain->tabStripSeparatorColor(), NQSystemColor::opaqueSeparatorColor());
    // Asked not to use defaults, the same class has no separator colour, so the fallback is
    // applied on reading and is not stored.
    EXPECT_EQ(plain->tabStripSeparatorColorResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(plain->tabStripIndicatorColor(), std::nullopt);
    // The separator's colour is read from "line_color". "#FF0000" gives no alpha, and the colour
    // comes out opaque as 1, 0, 0, 1.
    const auto colored = tab(R"j({"line_color": "#FF0000", "tab_strip_background_color": "#00FF00"})j");
    EXPECT_EQ(colored->tabStripSeparatorColor(), (NQColor{1, 0, 0, 1}));
    EXPECT_EQ(colored->tabStripBackgroundColor(), (NQColor{0, 1, 0, 1}));
}

TEST(NQThemeClassTabKinds, PagesAreThoseOfTheThemeUnlessSetToNothing) {
    // The document defines no page classes, so those expected below are the ones the theme brings
    // itself. Bare differs from its parent Tab in one reference only.
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Tab", "Styles": [
        {"Name": "Bare", "ThemeSelectedTabPageClassReference": "(none)"}]
}]
})j");
    const auto plain = nqtest::themeClassOf<NQThemeClassTab>(theme, "Tab");
ASSERT_NE(plain, nullptr);
EXPECT_EQ(plain->selectedTabPageClass(), theme->themeClassForFullName("TabPageSelected"));
EXPECT_EQ(plain->unselectedTabPageClass(), theme->themeClassForFullName("TabPageUnselected"));
// "(none)" is a setting of its own: it gives null and not the default page that the parent
// answers.
EXPECT_EQ(nqtest::themeClassOf<NQThemeClassTab>(theme, "Bare")->selectedTabPageClass(), nullptr);
}

TEST(NQThemeClassTabKinds, OnlyTheUnselectedPageHasADefaultTextColour) {
    // Both kinds are handled through the tab-page class they share, whose accessors then answer
    // with the defaults of the kind behind them.
    const auto selected = std::static_pointer_cast<NQThemeClassTabPage>(
        NQThemeClass::withKind(NQThemeClassTabPageSelected::themeClassKind()));
    const auto unselected = std::static_pointer_cast<NQThemeClassTabPage>(
        NQThemeClass::withKind(NQThemeClassTabPageUnselected::themeClassKind()));
    EXPECT_EQ(selected->foreColor(), std::nullopt);
    EXPECT_EQ(unselected->foreColor(), NQUIKitConstants::UIColorDefaultTabUnselectedColor());
    EXPECT_EQ(selected->fontSize(), NQUIKitConstants::UIFontSmallSystemFontSize());
    EXPECT_EQ(unselected->fontSize(), NQUIKitConstants::UIFontSmallSystemFontSize());
    // Neither class gets required sub-classes. The first has the right class, but its name differs
    // in case; the second has the plain page's name, but is of the selected kind.
    EXPECT_TRUE(NQThemeClass::make<NQThemeClassTabPage>("tabpage", NQValue())
                    ->newRequiredSubClassesClassesArray()
                    .empty());
    EXPECT_TRUE(NQThemeClass::make<NQThemeClassTabPageSelected>("TabPage", NQValue())
                    ->newRequiredSubClassesClassesArray()
                    .empty());
}

TEST(NQThemeClassTabKinds, TokensConvertAsThePropertiesExpect) {
    const NQStyleClassHelper& own = *NQThemeClassTab::themeClassKind().ownProperties;
    // Fixes the number of convertible names, so adding or dropping a property of the tab means
    // changing this count too.
    EXPECT_EQ(own.convertibleStyleClassPropertyNames().size(), 7u);
    const auto convert = [&own](std::string_view text, NQStyleClassPropertyName name) {
        return own.convertDesignSystemTokenValue(NQDesignSystemTokenValue(std::string(text)), name);
    };
    // The word is stored as an unsigned number, 1 for the bottom, and not as text.
    EXPECT_EQ(convert("bottom", "tabs_position"), NQValue::unsignedInteger(1));
    EXPECT_TRUE(convert("", "tabs_position").isAbsent());
    // Text that is no colour converts to an absent value, so nothing is stored that could hide a
    // default.
    EXPECT_TRUE(convert("reddish", "line_color").isAbsent());
    // The height arrives as text and leaves as a real number, while the page reference below stays
    // the text it was.
    EXPECT_EQ(convert("30", "tab_strip_height"), NQValue::real(30));
    EXPECT_EQ(convert("Pages", "ThemeSelectedTabPageClassReference"), NQValue::string("Pages"));
}

} // namespace
