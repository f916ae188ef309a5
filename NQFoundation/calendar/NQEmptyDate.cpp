#include "NQFoundation/calendar/NQEmptyDate.h"

namespace {
// 0001-01-01T00:00:00Z in the proleptic Gregorian calendar, from 2001-01-01.
constexpr NQDate emptyDate{-63113904000.0};
} // namespace

NQDate nqEmptyDate() {
    return emptyDate;
}

NQDate nqEmptyDateTime() {
    return emptyDate;
}

bool isNqEmptyDate(const NQDate& date) {
    return date == emptyDate;
}
