#pragma once

#include "NQFoundation/core/NQDate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Posted (no sender) when the device's time zone changes: setCurrentTimeZone.
extern const std::string NQTimeZoneDidChangeNotification;

// A time zone, named by its identifier ("America/Montevideo", "GMT",
// "GMT+05:30"); two zones are equal when their identifiers are. Offsets and
// rules come from ICU's time-zone data.
class NQTimeZone {
public:
    // Offset 0 from GMT, "GMT".
    static NQTimeZone utc();
    // A fixed offset, "GMT+hh:mm" (GMT itself for 0). Offsets beyond a day are clamped to it.
    static NQTimeZone timeZoneForSecondsFromGMT(int32_t seconds);
    // A zone ICU knows by that identifier; none for any other text.
    static std::optional<NQTimeZone> timeZoneWithName(std::string_view identifier);

    // The device's time zone: the one the host set last, else the system's.
    static NQTimeZone currentTimeZone();
    // The host reports the device's new time zone (none: follow the system's
    // again) and NQTimeZoneDidChangeNotification is posted on this thread.
    static void setCurrentTimeZone(std::optional<NQTimeZone> timeZone);

    const std::string& name() const { return _name; }
    // The offset from GMT at that instant, daylight-saving time included.
    int32_t secondsFromGMTForDate(NQDate date) const;

    friend bool operator==(const NQTimeZone&, const NQTimeZone&) = default;

private:
    explicit NQTimeZone(std::string name) : _name(std::move(name)) {}

    std::string _name;
};
