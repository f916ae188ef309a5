/*
 * Turns raw integers into the two alert enums by a range check whose upper bound is the last
 * enumerator. So 2 gives Destructive or Custom, while -1 and 3 give no value.
 */
#include "NQObjectsModel/model/NQAlertUIMessageService.h"

std::optional<NQAlertUIActionStyle> NQAlertUIActionStyleFromRawValue(int64_t rawValue) {
    if (rawValue < 0 || rawValue > static_cast<int64_t>(NQAlertUIActionStyle::Destructive)) {
        return std::nullopt;
    }
    return static_cast<NQAlertUIActionStyle>(rawValue);
}

std::optional<NQAlertUIMessageServiceRecoveryAttempterMode>
NQAlertUIMessageServiceRecoveryAttempterModeFromRawValue(int64_t rawValue) {
    if (rawValue < 0 ||
        rawValue > static_cast<int64_t>(NQAlertUIMessageServiceRecoveryAttempterMode::Custom)) {
        return std::nullopt;
    }
    return static_cast<NQAlertUIMessageServiceRecoveryAttempterMode>(rawValue);
}
