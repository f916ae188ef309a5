/*
 * Represents a zone by its identifier alone and builds the ICU zone anew whenever a lookup or an
 * offset needs it. The current zone comes from a process-wide slot the host can fill, then from
 * the system, then falls back to GMT. ICU answers an unrecognised identifier with its "unknown"
 * zone rather than null, so lookups test for both.
 */
#include "NQFoundation/calendar/NQTimeZone.h"

#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/threading/NQGuardedSlot.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

const std::string NQTimeZoneDidChangeNotification = "NQTimeZoneDidChangeNotification";

namespace {

// The zone the host set last; none: follow the system's.
NQGuardedSlot<std::optional<NQTimeZone>>& hostTimeZone() {
    static NQGuardedSlot<std::optional<NQTimeZone>> zone;
    return zone;
}

std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::unique_ptr<icu::TimeZone> icuTimeZone(std::string_view identifier) {
    return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
        icu::StringPiece(identifier.data(), static_cast<int32_t>(identifier.size())))));
}

bool isUnknown(const icu::TimeZone& zone) {
    return zone == icu::TimeZone::getUnknown();
}

} // namespace

NQTimeZone NQTimeZone::utc() {
    return NQTimeZone("GMT");
}

NQTimeZone NQTimeZone::timeZoneForSecondsFromGMT(int32_t seconds) {
    constexpr int32_t day = 24 * 60 * 60;
    // The limit is one minute short of a day: 86400 becomes 86340, named "GMT+23:59".
    seconds = std::clamp(seconds, -day + 60, day - 60);
    if (seconds == 0) {
        return utc();
    }
    // Seconds within a minute are dropped and the sign is written separately: -19830 gives 330
    // minutes, hence "GMT-05:30".
    const int32_t magnitude = std::abs(seconds) / 60;
    char name[16];
    std::snprintf(name, sizeof name, "GMT%c%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return NQTimeZone(name);
}

std::optional<NQTimeZone> NQTimeZone::timeZoneWithName(std::string_view identifier) {
    if (identifier.empty()) {
        return std::nullopt;
    }
    auto zone = icuTimeZone(identifier);
    if (!zone || isUnknown(*zone)) {
        return std::nullopt;
    }
    icu::UnicodeString id;
    // The name is taken from the ICU zone, not from the argument, so custom offsets are
    // normalised: "GMT+5:30" and "GMT+05:30" give equal zones.
    zone->getID(id);
    return NQTimeZone(utf8(id));
}

NQTimeZone NQTimeZone::currentTimeZone() {
    if (std::optional<NQTimeZone> host = hostTimeZone().get()) {
        return std::move(*host);
    }
    std::unique_ptr<icu::TimeZone> system(icu::TimeZone::detectHostTimeZone());
    if (!system || isUnknown(*system)) {
        return utc();
    }
    icu::UnicodeString id;
    system->getID(id);
    // The detected identifier goes through the same lookup as other names, which settles its
    // spelling or yields GMT.
    return timeZoneWithName(utf8(id)).value_or(utc());
}

void NQTimeZone::setCurrentTimeZone(std::optional<NQTimeZone> timeZone) {
    hostTimeZone().set(std::move(timeZone));
    // Posted after the slot is set, so that observers asking for currentTimeZone() get the new
    // answer. It is posted even when the value is the same as before.
    NQNotificationCenter::defaultCenter()->postNotification(NQTimeZoneDidChangeNotification);
}

int32_t NQTimeZone::secondsFromGMTForDate(NQDate date) const {
    auto zone = icuTimeZone(_name);
    if (!zone || isUnknown(*zone)) {
        return 0;
    }
    int32_t rawOffset = 0;
    int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The false says that the time is GMT, not local wall time. ICU takes and returns
    // milliseconds: a raw offset of -10,800,000 without daylight saving gives -10800. A zone ICU
    // can't resolve counts as offset 0.
    zone->getOffset(date.timeIntervalSince1970() * 1000.0, false, rawOffset, dstOffset, status);
    return U_SUCCESS(status) ? (rawOffset + dstOffset) / 1000 : 0;
}
