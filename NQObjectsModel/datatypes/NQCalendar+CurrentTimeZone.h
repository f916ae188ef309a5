#pragma once

#include "NQFoundation/calendar/NQCalendar.h"

// The thread's calendar in the time zone of the current application
// (currentTimeZoneWithUTCConversionIfNeeded). Each thread keeps its own; the
// main thread's is rebuilt after a change of the device's time zone, the
// others are corrected on every read.
NQCalendar nqCalendarCurrentTimeZone();
