/*
 * Checks zones made from fixed offsets and from names, and the device zone that the host sets.
 * Offsets are seconds east of Greenwich, so zones to the west are negative, and a named zone's
 * offset depends on the date asked about.
 */
#include "NQFoundation/calendar/NQTimeZone.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "calendar/NQCalendarTestSupport.h"

#include <gtest/gtest.h>

namespace {

using nqtest::DeviceTimeZoneTest;

TEST(NQTimeZone, NamesFixedOffsetsAndKnownZones) {
    EXPECT_EQ(NQTimeZone::utc().name(), "GMT");
    EXPECT_EQ(NQTimeZone::utc().secondsFromGMTForDate(NQDate::now()), 0);
    EXPECT_EQ(NQTimeZone::timeZoneForSecondsFromGMT(0), NQTimeZone::utc());
    // 19800 seconds is 5 * 3600 + 30 * 60, written as +05:30. A zero offset has no such suffix: it
    // is the UTC zone itself, named GMT.
    EXPECT_EQ(NQTimeZone::timeZoneForSecondsFromGMT(19800).name(), "GMT+05:30");
    EXPECT_EQ(NQTimeZone::timeZoneForSecondsFromGMT(-3 * 3600).name(), "GMT-03:00");
    EXPECT_EQ(NQTimeZone::timeZoneForSecondsFromGMT(19800).secondsFromGMTForDate(NQDate::now()), 19800);

    auto montevideo = NQTimeZone::timeZoneWithName("America/Montevideo");
    ASSERT_TRUE(montevideo.has_value());
    EXPECT_EQ(montevideo->secondsFromGMTForDate(NQDate::fromTimeIntervalSince1970(1.7e9)), -3 * 3600);
    auto newYork = NQTimeZone::timeZoneWithName("America/New_York");
    ASSERT_TRUE(newYork.has_value());
    // 2023-07-01 and 2023-01-01: daylight-saving time counts.
    EXPECT_EQ(newYork->secondsFromGMTForDate(NQDate::fromTimeIntervalSince1970(1688169600)), -4 * 3600);
    EXPECT_EQ(newYork->secondsFromGMTForDate(NQDate::fromTimeIntervalSince1970(1672531200)), -5 * 3600);
    EXPECT_FALSE(NQTimeZone::timeZoneWithName("Mars/Olympus_Mons").has_value());
    EXPECT_FALSE(NQTimeZone::timeZoneWithName("").has_value());
}

TEST_F(DeviceTimeZoneTest, TheHostSetsTheDevicesZoneAndTheChangeIsPosted) {
    int posted = 0;
    auto observer = NQNotificationCenter::defaultCenter()->addObserver(
        NQTimeZoneDidChangeNotification, nullptr, [&](const NQNotification&) { ++posted; });
    // The fixture starts in Asia/Kolkata, so this is a real change. The count is checked straight
    // afterwards, so the notification must arrive before the setter returns.
    NQTimeZone::setCurrentTimeZone(NQTimeZone::timeZoneWithName("Europe/Madrid"));
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(NQTimeZone::currentTimeZone().name(), "Europe/Madrid");
}

} // namespace
