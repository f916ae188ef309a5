/*
 * Checks the process-wide description of the device: its defaults, and that values set by hand
 * hold until reset() brings the defaults back.
 */
#include "NQFoundation/device/NQDevice.h"
#include "support/NQScopedPlatformState.h"

#include <gtest/gtest.h>

namespace {

class NQDeviceTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this scope object begins and ends with the
    // test and surrounds its changes to the shared device state.
    NQScopedDevice device;
};

} // namespace

TEST_F(NQDeviceTest, Defaults) {
    EXPECT_EQ(NQDevice::kind(), NQDeviceKind::Phone);
    EXPECT_EQ(NQDevice::systemVersion(), "17.0");
    EXPECT_EQ(NQMainScreenSize(), (NQScreenSize{390, 844}));
    EXPECT_EQ(NQMainScreenScale(), 3.0);
    EXPECT_FALSE(NQDevice::isDarkAppearance());
    EXPECT_FALSE(NQDevice::localeIdentifier().empty());
    // POSIX locale names can carry an encoding or a modifier, as in "de_DE.UTF-8@euro"; only the
    // part before them may remain.
    EXPECT_EQ(NQDevice::localeIdentifier().find_first_of(".@"), std::string::npos);
    ASSERT_EQ(NQDevice::preferredLanguages().size(), 1u);
    // Language tags join their parts with a hyphen, as in "es-UY", while the locale identifier
    // uses an underscore, as in "es_UY".
    EXPECT_EQ(NQDevice::preferredLanguages()[0].find('_'), std::string::npos);
}

TEST_F(NQDeviceTest, SetValuesHoldUntilReset) {
    NQDevice::setKind(NQDeviceKind::Tablet);
    NQDevice::setSystemVersion("16.4.1");
    NQDevice::setScreenSize({1024, 1366});
    NQDevice::setScreenScale(2);
    NQDevice::setDarkAppearance(true);
    NQDevice::setPreferredLanguages({"es-UY", "en"});
    NQDevice::setLocaleIdentifier("es_UY");
    EXPECT_EQ(NQDevice::kind(), NQDeviceKind::Tablet);
    EXPECT_EQ(NQDevice::systemVersion(), "16.4.1");
    EXPECT_EQ(NQMainScreenSize(), (NQScreenSize{1024, 1366}));
    EXPECT_EQ(NQMainScreenScale(), 2.0);
    EXPECT_TRUE(NQDevice::isDarkAppearance());
    EXPECT_EQ(NQDevice::preferredLanguages(), (std::vector<std::string>{"es-UY", "en"}));
    EXPECT_EQ(NQDevice::localeIdentifier(), "es_UY");
    NQDevice::reset();
    EXPECT_EQ(NQDevice::kind(), NQDeviceKind::Phone);
    EXPECT_EQ(NQDevice::systemVersion(), "17.0");
    EXPECT_FALSE(NQDevice::isDarkAppearance());
}
