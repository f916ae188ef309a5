// The getters the base kinds give every kind derived from them, read
// through a class of a theme: defaults, inherited values before defaults,
// and the few computations of the base.

#include "NQFoundation/ui/NQSystemColor.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"
#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using nqtest::json;

// Classes of the base kinds are built straight from JSON, without a theme, and read through their
// getters. A value is looked for in the class, then in its parents, and last among the defaults.
// The getters called with false stop before that last step, which lets the tests tell an unset
// property from one that equals its default. The dark or light appearance is state set through
// static calls on NQDevice, and the test that changes it keeps an NQScopedDevice alive throughout.
std::shared_ptr<NQThemeClassBase> baseClass(const std::string& metadata) {
    return std::static_pointer_cast<NQThemeClassBase>(
        NQThemeClass::make<NQThemeClassBase>("Base", json(metadata)));
}

TEST(NQThemeClassBase, AClassWithoutValuesAnswersTheDefaultsOnlyWhenAskedToResolve) {
    const auto themeClass = baseClass("{}");
    EXPECT_EQ(themeClass->fontWeight(), NQFontWeightType::Normal);
    // An unset weight is nullopt when defaults are left out, so a caller can tell it from a class
    // that sets Normal.
    EXPECT_EQ(themeClass->fontWeightResolvingToDefaultValue(false), std::nullopt);
    EXPECT_EQ(themeClass->fontSize(), NQUIKitConstants::UIFontSystemFontSize());
    // The font size marks "not set" with 0 instead of nullopt, so callers that leave out the
    // defaults must check for 0.
    EXPECT_EQ(themeClass->fontSizeResolvingToDefaultValue(false), 0);
    EXPECT_EQ(themeClass->foreColor(), NQSystemColor::labelColor());
    EXPECT_EQ(themeClass->inviteMessageColor(), NQSystemColor::placeholderTextColor());
    EXPECT_EQ(themeClass->borderColor(), NQSystemColor::labelColor());
    EXPECT_EQ(themeClass->backgroundImageMode(), NQBackgroundImageMode::Default);
    EXPECT_EQ(themeClass->fontStyle(), NQFontStyleType::Normal);
    EXPECT_EQ(themeClass->fontCategory(), NQFontCategoryType::None);
}

TEST(NQThemeClassBase, TheLabelColoursFollowTheAppearance) {
    NQScopedDevice device;
    // One object is read under both appearances and turns from white to black. The default colour
    // is therefore worked out on each call and must not be cached in the class.
    const auto themeClass = baseClass("{}");
    NQDevice::setDarkAppearance(true);
    EXPECT_EQ(themeClass->foreColor(), (NQColor{1, 1, 1, 1}));
    NQDevice::setDarkAppearance(false);
    EXPECT_EQ(themeClass->foreColor(), (NQColor{0, 0, 0, 1}));
}

TEST(NQThemeClassBase, ASubClassAnswersItsParentsValueBeforeTheDefault) {
    // The child leaves out the weight but has a font_family entry of its own, so one document
    // covers both a value that is inherited and one that is not.
    const auto parent = baseClass(R"({"font_weight": "bold", "font_family": "Georgia",
                                       "Styles": [{"Name": "Child", "font_family": ""}]})");
    const auto child = std::dynamic_pointer_cast<NQThemeClassBase>(parent->themeSubClassForName("Child"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->fontWeight(), NQFontWeightType::Bold);
    // A parent's value is not a default, so it is still answered when defaults are left out.
    EXPECT_EQ(child->fontWeightResolvingToDefaultValue(false), NQFontWeightType::Bold);
    // Its own empty family stops the walk up: no family.
    EXPECT_EQ(child->fontFamily(), std::nullopt);
    EXPECT_EQ(parent->fontFamily(), "Georgia");
}

TEST(NQThemeClassBase, StrikeThroughAndShadowAreComputedFromTheirValues) {
    // The keyword is matched with its case: only the lower-case spelling strikes the text through.
    EXPECT_FALSE(baseClass(R"({"text_decoration": "Line-Through"})")->fontStrikeThrough());
    EXPECT_TRUE(baseClass(R"({"text_decoration": "line-through"})")->fontStrikeThrough());
    // Elevation 2 gives a radius of 1.775387 and a vertical offset of 1.211515. These are computed
    // fractions, so they are compared within 1e-9.
    const auto raised = baseClass(R"({"elevation": 2})");
    EXPECT_DOUBLE_EQ(raised->shadowOpacity(), 0.34);
    EXPECT_NEAR(raised->shadowRadius(), 1.775387, 1e-9);
    EXPECT_NEAR(raised->shadowOffset().height, 1.211515, 1e-9);
    // Being raised does not bring a shadow colour with it; that stays unset until the class gives
    // one.
    EXPECT_EQ(raised->shadowColor(), std::nullopt);
    // A missing, a zero and a negative elevation all mean flat. The streamed text tells which of
    // the three failed.
    for (const char* flat : {"{}", R"({"elevation": 0})", R"({"elevation": -1})"}) {
        EXPECT_EQ(baseClass(flat)->shadowOpacity(), 0) << flat;
        EXPECT_EQ(baseClass(flat)->shadowRadius(), 0) << flat;
    }
}

TEST(NQThemeClassBase, TheBasesAnswerTheirCodesAndTheContainerBaseItsGroups) {
    EXPECT_EQ(baseClass("{}")->type(), NQThemeClassType::None);
    // The container base is built as a class in its own right here, and it reports the table's
    // type code and default class name rather than None.
    const auto container = std::static_pointer_cast<NQThemeClassContainerBase>(
        NQThemeClass::make<NQThemeClassContainerBase>("Box", json(R"({"padding_top": 6})")));
    EXPECT_EQ(container->type(), NQThemeClassType::Table);
    EXPECT_EQ(container->defautlThemeClassName(), "Table");
    EXPECT_EQ(container->padding().top, 6);
    // The padding comes from the metadata, while a motion offset that is not set reads as 0. The
    // last check shows that the container still has the base's font defaults.
    EXPECT_EQ(container->motionEffectMaxVerticalOffset(), 0);
    EXPECT_EQ(container->fontSize(), NQUIKitConstants::UIFontSystemFontSize());
}

} // namespace
