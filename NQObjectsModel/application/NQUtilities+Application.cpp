/*
 * Both answers are worked out afresh at each call. The tests stop early: without a monitor no
 * status is read, and with mini-programs disabled the current identifier is not asked for.
 */
#include "NQObjectsModel/application/NQUtilities+Application.h"

#include "NQFoundation/reachability/NQReachability.h"
#include "NQObjectsModel/application/NQMiniProgramsHelper.h"
#include "NQObjectsModel/model/NQApplicationModel.h"

bool serverConnectionAvailable() {
    auto model = NQApplicationModel::currentModel();
    auto reachability = model ? model->hostReachability() : nullptr;
    return !reachability || reachability->reachabilityStatus() != NQNetworkStatus::NotReachable;
}

bool optionalIsMiniProgramActive() {
    return NQMiniProgramsHelper::isEnabled() && NQMiniProgramsHelper::currentMiniProgramId() != nullptr;
}
