/*
 * Caches one calendar per thread and keeps its time zone current in two ways. The main thread
 * builds its calendar once and relies on a notification to drop it, while other threads compare
 * time zones on each call.
 */
#include "NQObjectsModel/datatypes/NQCalendar+CurrentTimeZone.h"

#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQMainQueue.h"
#include "NQObjectsModel/datatypes/NQTimeZone+UTCConversion.h"

#include <mutex>
#include <optional>

namespace {

thread_local std::optional<NQCalendar> threadCalendar;

// The main thread's calendar is dropped when the device's time zone changes;
// no notification reaches the other threads, which correct theirs on each read.
void observeTimeZoneChangesOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The static token lives until the program ends, and so does the observation.
        static NQNotificationObserverToken observer = NQNotificationCenter::defaultCenter()->addObserver(
            NQTimeZoneDidChangeNotification, nullptr,
            [](const NQNotification&) { nq_dispatch_on_main_queue([] { threadCalendar.reset(); }); });
    });
}

} // namespace

NQCalendar nqCalendarCurrentTimeZone() {
    const bool onMainThread = NQIsMainThread();
    if (!threadCalendar) {
        threadCalendar = NQCalendar(currentTimeZoneWithUTCConversionIfNeeded());
        if (onMainThread) {
            observeTimeZoneChangesOnce();
        }
    } else if (!onMainThread) {
        NQTimeZone timeZone = currentTimeZoneWithUTCConversionIfNeeded();
        if (threadCalendar->timeZone() != timeZone) {
            threadCalendar->setTimeZone(std::move(timeZone));
        }
    }
    return *threadCalendar;
}
