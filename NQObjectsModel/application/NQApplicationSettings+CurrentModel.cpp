/*
 * Looks up the current application model at each call and hands out its settings, caching nothing
 * here itself.
 */
#include "NQObjectsModel/application/NQApplicationSettings.h"

#include "NQObjectsModel/model/NQApplicationModel.h"

std::shared_ptr<NQApplicationSettings> NQApplicationSettings::currentModelSettings() {
    const std::shared_ptr<NQApplicationModel> applicationModel = NQApplicationModel::currentModel();
    return applicationModel ? applicationModel->settings() : nullptr;
}
