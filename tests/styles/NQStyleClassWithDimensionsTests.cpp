/*
 * Checks that widths and heights are rounded to the pixels of the screen as a class is loaded,
 * that the accessors then read the stored numbers, and that motion offsets fall back to the
 * defaults and then to 0. Each test makes its class from a short JSON text through one loading
 * function. The screen scale is global state that the load reads, so a test has to set it before
 * loading.
 */
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithDimensionsHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMotionEffectHelper.h"
#include "styles/NQStyleTestSupport.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Dimensions = NQStyleClassWithDimensionsHelper;
using MotionEffect = NQStyleClassWithMotionEffectHelper;

// Both helpers are in force while the metadata is read, so one function serves the size tests and
// the motion tests. The scope ends on return, and the class keeps what was loaded.
std::shared_ptr<NQStyleClass> loaded(const char* metadata) {
    nqtest::ScopedHelperStyleClass kind({&Dimensions::shared(), &MotionEffect::shared()},
                                        NQObjectType::Theme);
    return NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Sized", nqtest::json(metadata));
}

// Expected lengths at one scale: multiply by the scale, round to the nearest whole pixel, divide
// again. At scale 2, 10.3 becomes 20.6, then 21, then 10.5. The height of 7.25 becomes 14.5, which
// rounds up to 15 and gives 7.5.
struct ScaleCase {
    double scale;
    double width;  // "10.3" aligned
    double height; // "7.25" aligned
    double token;  // the token text "0.4" aligned
};

TEST(NQStyleClassWithDimensionsHelper, AlignsDimensionsToThePixelsOfEachScreenScale) {
    const ScaleCase cases[] = {
        {1, 10, 7, 0},
        {2, 10.5, 7.5, 0.5},
        {3, 31.0 / 3, 22.0 / 3, 1.0 / 3},
    };
    for (const ScaleCase& testCase : cases) {
        NQScopedScreenScale scale(testCase.scale);
        // The width is given as text and the height as a number, and both are aligned alike.
        auto sized = loaded(R"({"width": "10.3", "height": 7.25})");
        EXPECT_DOUBLE_EQ(Dimensions::widthCGFloatFromStyleClass(sized, nullptr), testCase.width)
            << testCase.scale;
        EXPECT_DOUBLE_EQ(Dimensions::heightCGFloatFromStyleClass(sized, nullptr), testCase.height)
            << testCase.scale;
        // The unsigned form drops the fraction of the aligned width: 10.5 and 31/3 both give 10.
        EXPECT_EQ(Dimensions::widthUIntFromStyleClass(sized, nullptr), 10u) << testCase.scale;
        EXPECT_EQ(Dimensions::sizeFromStyleClass(sized, nullptr), (NQSize{testCase.width, testCase.height}));
        const NQValue token =
            Dimensions::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("0.4"), "height");
        // The -1 matches no expected value, so a token that converts to no number fails the check
        // instead of passing for the 0 of scale 1.
        EXPECT_DOUBLE_EQ(token.asDouble().value_or(-1), testCase.token) << testCase.scale;
        // Read as stored: a later scale does not move a loaded value.
        NQDevice::setScreenScale(testCase.scale == 1 ? 2 : 1);
        EXPECT_DOUBLE_EQ(Dimensions::widthCGFloatFromStyleClass(sized, nullptr), testCase.width);
    }
}

TEST(NQStyleClassWithDimensionsHelper, AnswersASizeOnlyWithBothSides) {
    NQScopedScreenScale scale(2);
    auto onlyWidth = loaded(R"({"width": 100})");
    EXPECT_EQ(Dimensions::sizeFromStyleClass(onlyWidth, nullptr), NQSize::zero());
    EXPECT_EQ(Dimensions::widthCGFloatFromStyleClass(onlyWidth, nullptr), 100);
    EXPECT_EQ(Dimensions::heightUIntFromStyleClass(onlyWidth, nullptr), 0u);
    EXPECT_EQ(Dimensions::heightFromStyleClass(onlyWidth, nullptr), std::nullopt);
    // A width of 0 counts as a missing side, so the height of 50 is dropped as well.
    EXPECT_EQ(Dimensions::sizeFromStyleClass(loaded(R"({"width": 0, "height": 50})"), nullptr),
              NQSize::zero());
    // A default of another kind, a negative or an out-of-range length are none.
    auto bare = loaded("{}");
    EXPECT_EQ(Dimensions::widthFromStyleClass(bare, nqtest::table({{"width", NQValue::string("100")}})),
              std::nullopt);
    EXPECT_EQ(Dimensions::widthUIntFromStyleClass(bare, nqtest::table({{"width", NQValue::integer(-5)}})),
              0u);
    // 1e30 does not fit an unsigned integer and gives 0, while the floating-point form in the next
    // check returns it unchanged.
    EXPECT_EQ(Dimensions::widthUIntFromStyleClass(bare, nqtest::table({{"width", NQValue::real(1e30)}})), 0u);
    EXPECT_EQ(Dimensions::widthCGFloatFromStyleClass(bare, nqtest::table({{"width", NQValue::real(1e30)}})),
              1e30);
    auto wrapped =
        Dimensions::styleClassWithDimensionsFrom(onlyWidth, nqtest::table({{"height", NQValue::real(20.9)}}));
    ASSERT_NE(wrapped, nullptr);
    // The sides may come from different sources, here the width from the class and the height from
    // the defaults, whose 20.9 is cut to 20 and not rounded.
    EXPECT_EQ(wrapped->width(), 100u);
    EXPECT_EQ(wrapped->height(), 20u);
}

TEST(NQStyleClassWithMotionEffectHelper, AnswersEachOffsetOr0) {
    // The JSON key and the property name differ: qvmotion_max_vertical is the metadata key, while
    // defaults and tokens use names such as maxVertOffset.
    auto vertical = loaded(R"({"qvmotion_max_vertical": 12})");
    EXPECT_EQ(MotionEffect::motionEffectMaxVerticalOffsetFromStyleClass(vertical, nullptr), 12);
    EXPECT_EQ(MotionEffect::motionEffectMaxHorizontalOffsetFromStyleClass(vertical, nullptr), 0);
    auto wrapped = MotionEffect::styleClassWithMotionEffectFrom(
        vertical, nqtest::table({{"maxHorOffset", NQValue::real(4.5)}}));
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->motionEffectMaxHorizontalOffset(), 4.5);
    EXPECT_EQ(wrapped->motionEffectMaxVerticalOffset(), 12);
    // A text beyond the range of a float is no offset.
    EXPECT_TRUE(loaded(R"({"qvmotion_max_horizontal": "1e60"})")->hasAllPropertiesDefault());
    EXPECT_EQ(MotionEffect::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("-3.5"),
                                                                   "maxVertOffset"),
              NQValue::real(-3.5));
}

} // namespace
