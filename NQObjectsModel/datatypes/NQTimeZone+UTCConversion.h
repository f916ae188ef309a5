#pragma once

#include "NQFoundation/calendar/NQTimeZone.h"

// The time zone in which the current application shows times: the device's
// when its settings convert times from UTC, else UTC, also when no
// application model is current.
NQTimeZone currentTimeZoneWithUTCConversionIfNeeded();
