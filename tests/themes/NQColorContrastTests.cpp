/*
 * Tests the contrast rule on greys just beside its limits, asking through explicit traits, through
 * the current style and through absent traits.
 */
#include "NQObjectsModel/themes/NQColor+NQObjectsModel.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

namespace {

TEST(NQColorContrast, ABrightColourStandsOutTooLittleInTheLightStyleAndADarkOneInTheDark) {
    struct Case {
        double white;
        bool dark;
        bool low;
    };
    // Both limits are exclusive: in the light style 0.71 is low but 0.7 is not, and in the dark
    // style 0.29 is low but 0.3 is not.
    const Case cases[] = {
        {0.71, false, true}, {0.7, false, false}, {0.2, false, false},
        {0.29, true, true},  {0.3, true, false},  {0.9, true, false},
    };
    NQScopedDevice device;
    for (const Case& c : cases) {
        const NQColor color = NQColor{c.white, c.white, c.white, 1};
        const NQTraitCollection traits{c.dark ? NQUserInterfaceStyle::Dark : NQUserInterfaceStyle::Light};
        EXPECT_EQ(nqHasLowContrastAgainstUserInterfaceStyleFromTraitColection(color, traits), c.low)
            << c.white;
        // This must come before the next two checks, since absent traits fall back to the device's
        // current style.
        NQDevice::setDarkAppearance(c.dark);
        EXPECT_EQ(nqHasLowContrastAgainstCurrentUserInterfaceStyle(color), c.low) << c.white;
        EXPECT_EQ(nqHasLowContrastAgainstUserInterfaceStyleFromTraitColection(color, std::nullopt), c.low);
    }
}

} // namespace
