// The application and application-bars kinds: the application's colours and
// the theme's key colour, the bars' computed elevation, large titles, button
// classes and their defaults for classes of other style objects.

#include "NQObjectsModel/styles/NQDesignSystemStyleClass.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassApplication.h"
#include "NQObjectsModel/themes/NQThemeClassApplicationBars.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace {

using nqtest::json;

// Application classes are read out of whole themes parsed from JSON, while bars classes are mostly
// built alone from a few keys. A theme that fails to load records a non-fatal failure and comes
// back null, so each caller asserts the pointer before using it. Computed values such as the
// shadow need only the class itself. Class references are checked inside a theme, because the
// expected class comes from a lookup by full name in that same theme.
std::shared_ptr<NQTheme> load(std::string_view document) {
    auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Harbour", json(document), {});
    EXPECT_TRUE(theme.has_value()) << (theme ? "" : theme.error().description());
    return theme ? *theme : nullptr;
}

// The static cast makes no run-time check, so it relies on make building exactly the kind given as
// its template argument. The class has no theme and no parent, so what it answers comes from its
// own metadata or from defaults.
std::shared_ptr<NQThemeClassApplicationBars> bars(std::string_view metadata) {
    return std::static_pointer_cast<NQThemeClassApplicationBars>(
        NQThemeClass::make<NQThemeClassApplicationBars>("ApplicationBars", json(metadata)));
}

TEST(NQThemeClassApplicationKinds, TheActionTintColourIsTheThemesKeyColour) {
    // Both colour keys are set, and to different colours, so the assertions can tell which one the
    // theme's key colour comes from.
    const auto theme = load(R"({"Styles": [{"Name": "Application", "action_tint_color": "#0044CC",
                                            "qv_key_color": "#FF0000"}]})");
    ASSERT_NE(theme, nullptr);
    const auto application =
        std::dynamic_pointer_cast<NQThemeClassApplication>(theme->themeClassForFullName("Application"));
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->type(), NQThemeClassType::Application);
    // Each pair of hex digits is divided by 255: 44 is 68 and CC is 204. Six digits carry no
    // alpha, so the colour is opaque.
    EXPECT_EQ(application->actionTintColor(), (NQColor{0, 68.0 / 255, 204.0 / 255, 1}));
    EXPECT_EQ(theme->keyColor(), application->actionTintColor());
    // The legacy key colour stays empty here although the class sets qv_key_color.
    EXPECT_EQ(theme->legacyKeyColor(), std::nullopt);
    // Colours and images that the document leaves out are answered as nullopt, not replaced by a
    // default.
    EXPECT_EQ(application->primaryColor(), std::nullopt);
    EXPECT_EQ(application->accentColor(), std::nullopt);
    EXPECT_EQ(application->datePickerImage(), std::nullopt);
    EXPECT_EQ(application->promptImage(), std::nullopt);
}

TEST(NQThemeClassApplicationKinds, ADesignSystemsTokensConvertAsTheKindsPropertiesExpect) {
    const NQStyleClassHelper& own = *NQThemeClassApplication::themeClassKind().ownProperties;
    // The whole set is compared, so making another property of this kind convertible, or dropping
    // one, has to be matched here. The names are the internal property names, not the keys of a
    // document.
    EXPECT_EQ(
        own.convertibleStyleClassPropertyNames(),
        (std::set<std::string, std::less<>>{"dpimage", "pmtImage", "AppPrimaryColor", "AppPrimaryColorDark",
                                            "AppAccentColor", "AppActionTintColor"}));
    EXPECT_EQ(NQColorObject::colorFromValue(
                  own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("#00FF00"), "AppPrimaryColor")),
              (NQColor{0, 1, 0, 1}));
    // Text that does not parse as a colour converts to an absent value rather than to some
    // fallback colour.
    EXPECT_TRUE(own.convertDesignSystemTokenValue(NQDesignSystemTokenValue("green-ish"), "AppPrimaryColor")
                    .isAbsent());
}

TEST(NQThemeClassApplicationKinds, ABarIsRaisedUnlessItsBackgroundIsClearWithoutAnImage) {
    // Without any keys the bar uses the default elevation of 4, which the last test of this group
    // reads from the resolver. The shadow figures are computed from it: radius 3.554475 and
    // vertical offset 2.442695.
    const auto raised = bars("{}");
    EXPECT_DOUBLE_EQ(raised->shadowOpacity(), 0.34);
    EXPECT_NEAR(raised->shadowRadius(), 3.554475, 1e-9);
    EXPECT_NEAR(raised->shadowOffset().height, 2.442695, 1e-9);
    EXPECT_EQ(raised->fontSize(), NQUIKitConstants::UIFontSystemFontSize());
    // Passing false leaves the defaults out, so an unset property shows as nullopt. The plain
    // getters for the font size and the image mode do answer a default.
    EXPECT_EQ(raised->fontWeightResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(raised->backgroundImageMode(), NQBackgroundImageMode::Default);
    EXPECT_EQ(raised->backgroundImageModeResolvingToDefaultValue(false), std::nullopt);

    // The last two digits are the alpha, so this white is fully transparent. With no image and no
    // elevation of its own, the bar casts no shadow.
    EXPECT_EQ(bars(R"({"background_color": "#FFFFFF00"})")->shadowOpacity(), 0);
    // The background is just as clear, but an image now gives the bar something to show, so the
    // default elevation applies again.
    EXPECT_DOUBLE_EQ(
        bars(
            R"({"background_color": "#FFFFFF00", "background_image": "9fb193d9-64a4-4d30-b129-ff7c76830f7e-Sky"})")
            ->shadowOpacity(),
        0.34);
    // An elevation set by the class wins over the clear background. The radius for 2 is 1.775387,
    // which is not exactly half of the 3.554475 for 4, so the shadow does not scale linearly with
    // the elevation.
    EXPECT_NEAR(bars(R"({"background_color": "#FFFFFF00", "elevation": 2})")->shadowRadius(), 1.775387, 1e-9);
}

TEST(NQThemeClassApplicationKinds, LargeTitlesAndButtonClassesFollowTheirWords) {
    // The raw string needs its j delimiter because the text contains (none) followed by a quote,
    // which would end a plain raw string early.
    const auto theme =
        load(R"j({"Styles": [{"Name": "ApplicationBars", "application_bar_large_title_mode": "never",
                                            "application_bar_back_button_class": "Button",
                                            "application_bar_back_button_text": "Back",
                                            "Styles": [{"Name": "Plain", "application_bar_large_title_mode": "Never",
                                                        "application_bar_back_button_class": "(none)"}]}]})j");
    ASSERT_NE(theme, nullptr);
    const auto top = std::dynamic_pointer_cast<NQThemeClassApplicationBars>(
        theme->themeClassForFullName("ApplicationBars"));
    // Plain is nested inside ApplicationBars, yet the theme finds it by its bare name.
    const auto plain =
        std::dynamic_pointer_cast<NQThemeClassApplicationBars>(theme->themeClassForFullName("Plain"));
    ASSERT_NE(top, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(top->largeTitleMode(), NQApplicationBarsLargeTitleMode::Never);
    EXPECT_EQ(top->backButtonThemeClass(), theme->themeClassForFullName("Button"));
    EXPECT_EQ(top->backButtonText(), "Back");
    // No default button class is named in the document, and none is made up for it.
    EXPECT_EQ(top->defaultButtonThemeClass(), nullptr);
    // "Never" is no word: the parent's mode; "(none)" names no class, whatever the parent names.
    EXPECT_EQ(plain->largeTitleMode(), NQApplicationBarsLargeTitleMode::Never);
    // The same word without a parent to ask returns the fallback passed in. This shows that Plain
    // got its mode by inheritance and not by reading "Never" as a keyword.
    EXPECT_EQ(NQThemeClassApplicationBars::largeTitleModeFromStyleClass(
                  bars(R"({"application_bar_large_title_mode": "Never"})"), nullptr,
                  NQApplicationBarsLargeTitleMode::Inherit),
              NQApplicationBarsLargeTitleMode::Inherit);
    EXPECT_EQ(plain->backButtonThemeClass(), nullptr);
}

TEST(NQThemeClassApplicationKinds, AClassOfAnotherStyleObjectGetsTheBarsDefaults) {
    // A design system's class cannot resolve bar defaults itself, so the shared bars resolver is
    // handed out for it.
    const auto designClass = std::make_shared<NQDesignSystemStyleClass>("Toolbar");
    const auto resolver = NQThemeClassApplicationBars::appBarPropertyDefaultResolver(designClass);
    EXPECT_EQ(resolver, NQThemeClassApplicationBars::appBarDefaultResolver());
    EXPECT_EQ(resolver->styleClassDefaultPropertyValueForName(designClass, NQStyleClassPropertyNameElevation),
              NQValue::integer(4));
    const auto themeClass = bars("{}");
    // A bars class is its own resolver. The cast to the resolver base makes both sides the same
    // pointer type, so this compares identity and not equal contents.
    EXPECT_EQ(NQThemeClassApplicationBars::appBarPropertyDefaultResolver(themeClass).get(),
              static_cast<NQStyleClassPropertyDefaultResolver*>(themeClass.get()));
}

} // namespace
