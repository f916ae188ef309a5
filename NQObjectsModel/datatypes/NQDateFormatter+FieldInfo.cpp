/*
 * Chooses the date and time styles for a field from its data type and formats, then asks
 * NQDateFormatter for a matching UTC formatter. A null field, a type other than date or date-time,
 * or a missing format gives null before any formatter is requested.
 */
#include "NQObjectsModel/datatypes/NQDateFormatter+FieldInfo.h"

#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"
#include "NQObjectsModel/resources/NQResources.h"

std::shared_ptr<NQDateFormatter> dateFormatterWithTimeZone_UTC_ForNQEntityDataFieldInfo(
    const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo, bool useCurrentCalendar) {
    if (!fieldInfo) {
        return nullptr;
    }
    NQDateFormatterStyle dateStyle = NQDateFormatterStyle::None;
    NQDateFormatterStyle timeStyle = NQDateFormatterStyle::None;
    bool hasMilliseconds = false;
    switch (fieldInfo->entityDataFieldInfoDataType()) {
    case NQDataType::DateTime: {
        const auto dateFormat = fieldInfo->entityDataFieldInfoDateFormatIfAny();
        const auto timeFormat = fieldInfo->entityDataFieldInfoTimeFormatIfAny();
        if (!dateFormat || !timeFormat) {
            return nullptr;
        }
        dateStyle = NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(*dateFormat);
        timeStyle = NQDateFormatter::dateFormatterStyleFromNQDataTimeFormat(*timeFormat);
        // Milliseconds depend on the decimals being exactly 12; a date-time with 0 decimals, for
        // example, gets none.
        hasMilliseconds = fieldInfo->entityDataFieldInfoDecimals() == 12;
        break;
    }
    case NQDataType::Date: {
        const auto dateFormat = fieldInfo->entityDataFieldInfoDateFormatIfAny();
        if (!dateFormat) {
            return nullptr;
        }
        // The time style stays None, so the decimals and time format of a date field are never
        // read.
        dateStyle = NQDateFormatter::dateFormatterStyleFromNQDataDateFormat(*dateFormat);
        break;
    }
    default:
        return nullptr;
    }
    const auto locale = NQResources::currentLanguageLocale();
    return NQDateFormatter::dateFormatterWithTimeZone_UTC_ForDateFormatterDateStyle(
        dateStyle, timeStyle, hasMilliseconds,
        locale ? std::optional(locale->localeIdentifier()) : std::nullopt, useCurrentCalendar);
}
