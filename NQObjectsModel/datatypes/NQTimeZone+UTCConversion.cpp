#include "NQFoundation/calendar/NQTimeZone.h"

#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

NQTimeZone NQTimeZone::currentTimeZoneWithUTCConversionIfNeeded() {
    auto applicationModel = NQApplicationModel::currentModel();
    const auto& settings = applicationModel ? applicationModel->settings() : nullptr;
    return settings && settings->convertTimesFromUTC() ? currentTimeZone() : utc();
}
