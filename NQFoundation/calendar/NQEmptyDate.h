#pragma once

#include "NQFoundation/core/NQDate.h"

// The value that stands for "no date" in a date or date-time field:
// 0001-01-01T00:00:00Z, for both kinds.
NQDate nqEmptyDate();
NQDate nqEmptyDateTime();
// Whether the date is the empty date (or date-time).
bool isNqEmptyDate(const NQDate& date);
