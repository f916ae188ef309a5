/*
 * Checks how point lengths snap to the device pixel grid. Each test sets a screen scale through
 * NQDevice's static setter, calls the alignment function, which takes only the length, and
 * compares without tolerance. The scoped device in the fixture brackets each of these scale
 * changes.
 */
#include "NQFoundation/device/NQDevice.h"
#include "NQFoundation/ui/NQPixelAlignment.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

class NQPixelAlignmentTest : public ::testing::Test {
protected:
    NQScopedDevice device;
};

} // namespace

TEST_F(NQPixelAlignmentTest, MovesALengthToTheNearestDevicePixel) {
    const double infinity = std::numeric_limits<double>::infinity();
    // At scale 3, 1.2 points are 3.6 pixels, which round to 4 and come back as 4/3. For 1e308 the
    // product with 3 overflows a double, so the length is expected back unchanged.
    const struct {
        double scale;
        double value;
        double expected;
    } cases[] = {
        {3, 1.2, 4.0 / 3}, {3, 1.0 / 3, 1.0 / 3}, {3, 5, 5},
        {2, 1.3, 1.5},     {2, 1.25, 1.5}, // halves away from zero
        {2, -1.25, -1.5},  {1, 0.49, 0},          {3, infinity, infinity},
        {3, 1e308, 1e308}, // beyond the range once scaled
        {0, 1.2, 1.2},     // no usable scale
        {-2, 1.2, 1.2},    {infinity, 1.2, 1.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", value " + std::to_string(c.value));
        NQDevice::setScreenScale(c.scale);
        EXPECT_EQ(NQPixelAlignedPointValueWithMainScreenScale(c.value), c.expected);
    }
}

TEST_F(NQPixelAlignmentTest, OnGridLengthsComeBackExactly) {
    NQDevice::setScreenScale(3);
    for (int pixels = -30; pixels <= 30; ++pixels) {
        const double onGrid = pixels / 3.0;
        EXPECT_EQ(NQPixelAlignedPointValueWithMainScreenScale(onGrid), onGrid) << pixels;
    }
    // NaN is unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(NQPixelAlignedPointValueWithMainScreenScale(std::nan(""))));
}
