/*
 * Checks that opacity, radius and offset of a shadow are computed from a single elevation number,
 * which comes from the class or from a default resolver. An elevation that cannot be used gives no
 * shadow at all, and no case here yields a colour.
 */
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadowHelper.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using Shadow = NQStyleClassWithShadowHelper;

// An elevation with the shadow expected from it; the offset's width is checked to be 0 in each
// case.
struct ElevationCase {
    NQValue elevation; // what the default resolver answers
    double opacity;
    double radius;
    double offsetHeight;
};

TEST(NQStyleClassWithShadowHelper, DerivesTheShadowFromTheElevation) {
    // The positive rows lie on straight lines: radius = 0.889544 * elevation - 0.003701 and offset
    // = 0.61559 * elevation - 0.019665. For 4 that is 3.558176 - 0.003701 = 3.554475. Elevation 0
    // is a case of its own, since the formula would give a negative radius there.
    const ElevationCase cases[] = {
        {NQValue(), 0, 0, 0},
        {NQValue::integer(0), 0, 0, 0},
        {NQValue::integer(1), 0.34, 0.885843, 0.595925},
        {NQValue::integer(4), 0.34, 3.554475, 2.442695},
        {NQValue::integer(24), 0.34, 21.345355, 14.754495},
        // No elevation: another kind, a negative number, one whose shadow is not finite.
        {NQValue::string("4"), 0, 0, 0},
        {NQValue::integer(-2), 0, 0, 0},
        {NQValue::real(std::numeric_limits<double>::max()), 0, 0, 0},
    };
    for (const ElevationCase& testCase : cases) {
        auto defaults = nqtest::table({{"Elevation", testCase.elevation}});
        const std::string what = testCase.elevation.description();
        EXPECT_EQ(Shadow::shadowOpacityFromStyleClass(nullptr, defaults), testCase.opacity) << what;
        // Radius and offset are results of floating-point arithmetic and need a tolerance; the
        // opacity is one fixed number and is compared exactly.
        EXPECT_NEAR(Shadow::shadowRadiusFromStyleClass(nullptr, defaults), testCase.radius, 1e-9) << what;
        const NQSize offset = Shadow::shadowOffsetFromStyleClass(nullptr, defaults);
        EXPECT_EQ(offset.width, 0) << what;
        EXPECT_NEAR(offset.height, testCase.offsetHeight, 1e-9) << what;
        EXPECT_EQ(Shadow::shadowColorFromStyleClass(nullptr, defaults), std::nullopt);
    }
}

TEST(NQStyleClassWithShadowHelper, LoadsAnUnsignedElevationAndConvertsTokens) {
    nqtest::ScopedHelperStyleClass kind({&Shadow::shared()}, NQObjectType::Theme);
    auto raised =
        NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Raised", nqtest::json(R"({"elevation": "4"})"));
    // The text "4" is read as a number, and no resolver is needed once the class has its own
    // elevation.
    EXPECT_EQ(Shadow::shadowElevationFromStyleClass(raised, nullptr), 4);
    auto wrapped = Shadow::styleClassWithShadowFrom(raised, nullptr);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_NEAR(wrapped->shadowRadius(), 3.554475, 1e-9);
    EXPECT_EQ(wrapped->shadowOpacity(), 0.34);
    EXPECT_EQ(wrapped->shadowColor(), std::nullopt);
    // A negative number, a word and a fraction are not unsigned integers, so the class stores
    // nothing and keeps its defaults.
    for (const char* metadata :
         {R"({"elevation": "-1"})", R"({"elevation": "high"})", R"({"elevation": 2.5})"}) {
        EXPECT_TRUE(NQStyleClass::withMetadata<nqtest::HelperStyleClass>("Flat", nqtest::json(metadata))
                        ->hasAllPropertiesDefault())
            << metadata;
    }
    // Tokens follow the same rule as metadata: "6" becomes an unsigned integer and "six" an absent
    // value.
    EXPECT_EQ(Shadow::shared().convertDesignSystemTokenValue(NQDesignSystemTokenValue("6"), "Elevation"),
              NQValue::unsignedInteger(6));
    EXPECT_TRUE(Shadow::shared()
                    .convertDesignSystemTokenValue(NQDesignSystemTokenValue("six"), "Elevation")
                    .isAbsent());
}

} // namespace
