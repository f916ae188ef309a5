#pragma once

#include "NQFoundation/formatting/NQDateFormatter.h"

#include <memory>

class NQEntityDataFieldInfo;

// The formatter of a date field (its date format) or a date-time field (its
// date and time formats, which must both be given; milliseconds for 12
// decimals), in UTC and the current language's locale; none for other fields.
std::shared_ptr<NQDateFormatter> dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
    const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo, bool useCurrentCalendar);
