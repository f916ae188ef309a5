// The dashboard and dashboard-option kinds, and the progress kind: class
// references with their defaults and the "(none)" rule, in a theme and in a
// design system.

#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/themes/NQThemeClassDashboard.h"
#include "NQObjectsModel/themes/NQThemeClassDashboardOption.h"
#include "NQObjectsModel/themes/NQThemeClassList.h"
#include "NQObjectsModel/themes/NQThemeClassProgress.h"
#include "NQObjectsModel/themes/NQThemeClassTab.h"
#include "themes/NQThemeKindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Class-reference properties are followed from the name in a document to the class object a getter
// returns. The name is looked up in the theme, and a typed getter hands the class out only if it
// is of the kind the property expects, otherwise null. Dashboard and option classes fall back to a
// default class when nothing is named, whereas progress classes have no such fallback. The same
// kinds are also loaded as part of a design system, where values are stored by other rules.
TEST(NQThemeClassDashboardKinds, DefaultClassesReferToTheThemesGridTabAndImage) {
    // The theme declares a Grid of its own, so there is a choice to make: a default menu must
    // refer to the default Grid, not to the one from the document.
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Grid"}]})j");
    ASSERT_NE(theme, nullptr);
    const auto menu =
        std::dynamic_pointer_cast<NQThemeClassDashboard>(theme->defaultThemeClassForFullName("Menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->dashboardGridClass(), theme->defaultThemeClassForFullName("Grid"));
    EXPECT_EQ(menu->dashboardTabClass(), theme->defaultThemeClassForFullName("Tab"));
    const auto option = std::dynamic_pointer_cast<NQThemeClassDashboardOption>(
        theme->defaultThemeClassForFullName("MenuItem"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->imageThemeClass(), theme->defaultThemeClassForFullName("Image"));
    // Both kinds report the same type code, so type() cannot tell a dashboard from an option. The
    // dynamic casts above do that.
    EXPECT_EQ(menu->type(), option->type());
}

TEST(NQThemeClassDashboardKinds, AReferenceOfAnotherKindOrToNothingGivesNoTypedClass) {
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "TextBlock"},
        {"Name": "Menu", "ThemeGridClassReference": "TextBlock", "ThemeTabClassReference": "(none)"}]
})j");
    const auto menu = nqtest::themeClassOf<NQThemeClassDashboard>(theme, "Menu");
ASSERT_NE(menu, nullptr);
// The static lookup is untyped: it returns whichever class the name leads to, here a text block.
EXPECT_EQ(NQThemeClassDashboard::dashboardGridClassFromStyleClass(menu, menu),
          theme->themeClassForFullName("TextBlock"));
// The typed getter narrows that same class to the grid kind, which fails and gives null. It does
// not go back to the default grid.
EXPECT_EQ(menu->dashboardGridClass(), nullptr);
// In a theme "(none)" counts as an answer, so the default Tab class is not used either.
EXPECT_EQ(menu->dashboardTabClass(), nullptr);
// A design system stores nothing for "(none)", so the default applies.
    EXPECT_TRUE(nqtest::designSystemValues(NQThemeClassDashboard::themeClassKind(),
                                           R"j({"ThemeTabClassReference": "(none)"
    })j")
                    .empty());
    const NQStyleClassHelper& own = *NQThemeClassDashboard::themeClassKind().ownProperties;
    EXPECT_TRUE(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("(none)"), "dashboardGridClass")
                    .isAbsent());
    // A token's text is kept as a plain class name. Nothing is looked up at this point, so Cards
    // need not exist.
    EXPECT_EQ(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("Cards"), "dashboardTabClass"),
              NQValue::string("Cards"));
    }

TEST(NQThemeClassDashboardKinds, AProgressClassReadsItsOwnBackgroundKeyAndHasNoDefaults) {
    // The parent uses BackgroundColor and the nested class background_color, with different
    // colours, to show which key this kind reads.
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Spin"},
        {"Name": "Progress", "AnimationClassReference": "Spin", "TitleClassReference": "(none)",
         "BackgroundColor": "#FF0000", "Styles": [{"Name": "Plain", "background_color": "#00FF00"}]}]
})j");
    const auto progress = nqtest::themeClassOf<NQThemeClassProgress>(theme, "Progress");
ASSERT_NE(progress, nullptr);
EXPECT_EQ(progress->animationClassReference(), theme->themeClassForFullName("Spin"));
EXPECT_EQ(progress->titleClassReference(), nullptr);
// The description reference is set nowhere and is still null: for this kind an unset reference
// ends the same way as "(none)".
EXPECT_EQ(progress->descriptionClassReference(), nullptr);
EXPECT_EQ(progress->backgroundColor(), (NQColor{1, 0, 0, 1}));
const auto plain = nqtest::themeClassOf<NQThemeClassProgress>(theme, "Plain");
ASSERT_NE(plain, nullptr);
// Plain's green sits under a key this kind does not read, so it inherits red from its parent.
EXPECT_EQ(plain->backgroundColor(), progress->backgroundColor());
// A theme does not create a Progress class by itself; it exists only when a document declares it.
EXPECT_EQ(nqtest::loadTheme("{}")->themeClassForFullName("Progress"), nullptr);
// The background colour is missing from the kind's own convertible names; only the three
// references are listed.
EXPECT_EQ(NQThemeClassProgress::themeClassKind().ownProperties->convertibleStyleClassPropertyNames(),
          (std::set<std::string, std::less<>>{"AnimationClassReference", "TitleClassReference",
                                              "DescriptionClassReference"}));
}

} // namespace
