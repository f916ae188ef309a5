/*
 * Chooses between the device's time zone and UTC from the current application model, read afresh
 * on every call, so no choice is cached here.
 */
#include "NQObjectsModel/datatypes/NQTimeZone+UTCConversion.h"

#include "NQObjectsModel/application/NQApplicationSettings.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

NQTimeZone currentTimeZoneWithUTCConversionIfNeeded() {
    auto applicationModel = NQApplicationModel::currentModel();
    const auto& settings = applicationModel ? applicationModel->settings() : nullptr;
    return settings && settings->convertTimesFromUTC() ? NQTimeZone::currentTimeZone() : NQTimeZone::utc();
}
