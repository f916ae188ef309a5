// The animation kind: its type and area, each dimension kept as a value and
// a unit, and the further properties the host registers per type.

#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/themes/NQThemeClassAnimation.h"
#include "themes/NQThemeKindsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The static cast holds because make is asked for this very kind.
std::shared_ptr<NQThemeClassAnimation> animation(std::string_view metadata) {
    return std::static_pointer_cast<NQThemeClassAnimation>(
        NQThemeClass::make<NQThemeClassAnimation>("Animation", nqtest::json(metadata)));
}

constexpr _nqLayoutDimension points(double value) {
    return {value, NQLayoutDimensionUnit::Point};
}

// An unset type is absent, while an unset width or height falls back to 45 points.
TEST(NQThemeClassAnimation, AnAnimationThatSetsNothingIs45PointsSquare) {
    const auto plain = animation("{}");
    EXPECT_EQ(plain->typeIdentifier(), std::nullopt);
    EXPECT_EQ(plain->width(), points(45));
    EXPECT_EQ(plain->height(), points(45));
    EXPECT_EQ(plain->type(), NQThemeClassType::Animation);
}

TEST(NQThemeClassAnimation, DimensionsAreReadAsAValueAndAUnit) {
    // A percentage keeps its number, so "50%" is 50 with the percent unit and not 0.5. Text that
    // is no dimension, such as "tall", leaves the height at its default.
    const auto set = animation(R"j({"qv_width_withPercentage": "50%", "qv_height_withPercentage": "tall"})j");
    EXPECT_EQ(set->width(), (_nqLayoutDimension{50, NQLayoutDimensionUnit::Percent}));
    EXPECT_EQ(set->height(), points(45));
    // Empty or unreadable text stores no property at all, so it cannot hide a value from further
    // up.
    EXPECT_TRUE(animation(R"j({"qv_width_withPercentage": ""})j")->propertiesValuesByName().empty());
    EXPECT_TRUE(nqtest::designSystemValues(NQThemeClassAnimation::themeClassKind(),
                                           R"j({"qv_height_withPercentage": "tall"})j")
                    .empty());
    // A value without a unit, and no defaults: the unresolved default, whole.
    const auto half = animation(R"j({"qv_width_withPercentage": "20"})j");
    // The table has a value but no unit. The two are used as a pair, so the 20 is not joined to
    // the default's unit and the result is 7 points.
    auto valueOnly = nqtest::table({{"AnimationWidthValue", NQValue::real(20)}});
    EXPECT_EQ(NQThemeClassAnimation::widthFromStyleClass(nullptr, valueOnly, points(7)), points(7));
    // A bare "20" in the metadata is already complete, because reading it stores points as the
    // unit.
    EXPECT_EQ(NQThemeClassAnimation::widthFromStyleClass(half, nullptr, points(7)), points(20));
}

TEST(NQThemeClassAnimation, AnEmptyTypeStopsTheSearchAndIsNoType) {
    const auto theme = nqtest::loadTheme(R"j({"Styles": [{"Name": "Animation", "idAnimationType": "spinner",
        "Styles": [{"Name": "Untyped", "idAnimationType": ""}]}]})j");
    EXPECT_EQ(nqtest::themeClassOf<NQThemeClassAnimation>(theme, "Animation")->typeIdentifier(), "spinner");
    // Untyped is nested in Animation, yet it does not take over "spinner": its empty text counts
    // as set, which ends the search, and is then reported as absent.
    EXPECT_EQ(nqtest::themeClassOf<NQThemeClassAnimation>(theme, "Untyped")->typeIdentifier(), std::nullopt);
}

TEST(NQThemeClassAnimation, RegisteredPropertiesOfTheTypeAreCopiedUnchanged) {
    // Names registered for the same type add up, so nqtest-wave ends with A, B and C, and
    // repeating B does no harm. An empty list is accepted too. The nqtest prefix keeps these names
    // apart from real ones.
    NQThemeClassAnimation::registerExtensionPropertiesNames({"nqtestA", "nqtestB"}, "nqtest-wave");
    NQThemeClassAnimation::registerExtensionPropertiesNames({"nqtestB", "nqtestC"}, "nqtest-wave");
    NQThemeClassAnimation::registerExtensionPropertiesNames({}, "nqtest-none");
    NQThemeClassAnimation::registerExtensionPropertiesNames({"nqtestD"}, "nqtest-pulse");
    const char* document = R"j({"idAnimationType": "nqtest-wave", "nqtestA": 1, "nqtestB": [2], "nqtestC": "3",
                               "nqtestD": 4, "qv_width_withPercentage": "10"})j";
    const auto wave = animation(document);
    // The values keep their JSON kinds: 1 stays an integer, [2] an array and "3" a string.
    EXPECT_EQ(wave->ownPropertyValueForName("nqtestA"), NQValue::integer(1));
    EXPECT_TRUE(wave->ownPropertyValueForName("nqtestB").isArray());
    EXPECT_EQ(wave->ownPropertyValueForName("nqtestC"), NQValue::string("3"));
    // This name belongs to nqtest-pulse, so an animation of type nqtest-wave does not copy it even
    // though the document holds it.
    EXPECT_TRUE(wave->ownPropertyValueForName("nqtestD").isAbsent());
    EXPECT_TRUE(animation(R"j({"idAnimationType": "other", "nqtestA": 1})j")
                    ->ownPropertyValueForName("nqtestA")
                    .isAbsent());

    // A design system's type given as a token copies the names of every type.
    const auto values = nqtest::designSystemValues(
        NQThemeClassAnimation::themeClassKind(),
        R"j({"idAnimationType": "$motion", "nqtestA": 1, "nqtestD": 4, "qv_width_withPercentage": "$size"})j");
    EXPECT_TRUE(values.contains("nqtestA"));
    // The type behind $motion is not known while the design system is read, so the names of
    // nqtest-wave and nqtest-pulse are both taken.
    EXPECT_TRUE(values.contains("nqtestD"));
    // One token stands for the whole dimension, so it is kept under both the value and the unit
    // until it can be resolved.
    EXPECT_TRUE(values.at("AnimationWidthValue").isObject());
    EXPECT_TRUE(values.at("AnimationWidthUnit").isObject());
}

TEST(NQThemeClassAnimation, TokensConvertToADimensionsValueOrUnit) {
    const NQStyleClassHelper& own = *NQThemeClassAnimation::themeClassKind().ownProperties;
    // The property name picks the part of the token's text that is returned, so the same "30%"
    // gives 30 for a value and the percent unit's number, 0, for a unit.
    const auto convert = [&own](std::string_view text, NQStyleClassPropertyName name) {
        return own.convertDesignSystemTokenValue(NQDesignSystemTokenValue(std::string(text)), name);
    };
    EXPECT_EQ(convert("30%", "AnimationWidthValue"), NQValue::real(30));
    EXPECT_EQ(convert("30%", "AnimationHeightUnit"), NQValue::unsignedInteger(0));
    // Text that holds no dimension converts to an absent value, not to zero or a default unit,
    // while a type identifier passes through unchanged.
    EXPECT_TRUE(convert("", "AnimationWidthUnit").isAbsent());
    EXPECT_TRUE(convert("wide", "AnimationHeightValue").isAbsent());
    EXPECT_EQ(convert("spinner", "AnimationTypeIdentifier"), NQValue::string("spinner"));
}

} // namespace
