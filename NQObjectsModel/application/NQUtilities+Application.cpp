#include "NQFoundation/utilities/NQUtilities.h"

#include "NQFoundation/reachability/NQReachability.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

bool NQUtilities::serverConnectionAvailable() {
    auto model = NQApplicationModel::currentModel();
    auto reachability = model ? model->hostReachability() : nullptr;
    return !reachability || reachability->reachabilityStatus() != NQNetworkStatus::NotReachable;
}

bool NQUtilities::optionalIsMiniProgramActive() {
    return NQMiniProgramsHelper::isEnabled() && NQMiniProgramsHelper::currentMiniProgramId() != nullptr;
}
