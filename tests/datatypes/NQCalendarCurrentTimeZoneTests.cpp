/*
 * Checks which time zone the shared calendar uses as the current model and the device zone change.
 * A model decides whether times are converted from UTC, and the fixture is shared with other
 * calendar tests. On the main thread the cached calendar changes when the main queue runs, so
 * those tests pump the queue; another thread sees a change on its next read.
 */
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/datatypes/NQCalendar+CurrentTimeZone.h"
#include "NQObjectsModel/datatypes/NQTimeZone+UTCConversion.h"
#include "calendar/NQCalendarTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

namespace {

using nqtest::DeviceTimeZoneTest;
using nqtest::modelConvertingTimesFromUTC;

TEST_F(DeviceTimeZoneTest, TimesAreShownInUTCUnlessTheApplicationConvertsThem) {
    // Without a model the answer is UTC, the same as with a model that does not convert.
    EXPECT_EQ(currentTimeZoneWithUTCConversionIfNeeded(), NQTimeZone::utc());
    NQModel::setCurrentModel(modelConvertingTimesFromUTC(false));
    EXPECT_EQ(currentTimeZoneWithUTCConversionIfNeeded(), NQTimeZone::utc());
    NQModel::setCurrentModel(modelConvertingTimesFromUTC(true));
    EXPECT_EQ(currentTimeZoneWithUTCConversionIfNeeded().name(), "Asia/Kolkata");
}

TEST_F(DeviceTimeZoneTest, TheMainThreadsCalendarFollowsTimeZoneChanges) {
    NQModel::setCurrentModel(modelConvertingTimesFromUTC(true));
    NQTimeZone::setCurrentTimeZone(NQTimeZone::timeZoneWithName("Asia/Kolkata"));
    // Pumps the main queue until the calendar shows the zone, for at most five seconds, so that
    // the next change starts from a known state.
    ASSERT_TRUE(
        NQMainQueue::runUntil([] { return nqCalendarCurrentTimeZone().timeZone().name() == "Asia/Kolkata"; },
                              std::chrono::seconds(5)));
    NQTimeZone::setCurrentTimeZone(NQTimeZone::timeZoneWithName("Europe/Madrid"));
    // The cached calendar stays until the main queue has handled the change.
    EXPECT_EQ(nqCalendarCurrentTimeZone().timeZone().name(), "Asia/Kolkata");
    ASSERT_TRUE(
        NQMainQueue::runUntil([] { return nqCalendarCurrentTimeZone().timeZone().name() == "Europe/Madrid"; },
                              std::chrono::seconds(5)));
    // Changing the answer does not change the cached calendar.
    NQCalendar copy = nqCalendarCurrentTimeZone();
    copy.setTimeZone(NQTimeZone::utc());
    EXPECT_EQ(nqCalendarCurrentTimeZone().timeZone().name(), "Europe/Madrid");
}

TEST_F(DeviceTimeZoneTest, OtherThreadsCorrectTheirCalendarOnEachRead) {
    // The main thread changes the model and the zone between the reader's reads.
    std::binary_semaphore read(0);
    std::binary_semaphore changed(0);
    std::vector<std::string> zones;
    std::thread reader([&] {
        for (int step = 0; step < 3; ++step) {
            // The first read waits for nothing, as it must see the state before any change.
            if (step > 0) {
                changed.acquire();
            }
            zones.push_back(nqCalendarCurrentTimeZone().timeZone().name());
            read.release();
        }
    });
    // Waiting here keeps a change from overlapping the read before it.
    read.acquire();
    NQModel::setCurrentModel(modelConvertingTimesFromUTC(true));
    changed.release();
    read.acquire();
    NQTimeZone::setCurrentTimeZone(NQTimeZone::timeZoneWithName("Europe/Madrid"));
    changed.release();
    read.acquire();
    reader.join();
    // The vector is read only after the join. The first entry is GMT because no model was set yet;
    // the model then brings in Asia/Kolkata, and the zone change Europe/Madrid.
    EXPECT_EQ(zones, (std::vector<std::string>{"GMT", "Asia/Kolkata", "Europe/Madrid"}));
}

} // namespace
