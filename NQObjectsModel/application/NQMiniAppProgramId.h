#pragma once

#include "NQObjectsModel/application/NQMiniAppInformation.h"
#include "NQObjectsModel/application/NQMiniProgramId.h"

#include <memory>

// The program id of a mini-app provisioned from a provisioning server: the
// services URL and main entry point of its information record, and the record.
class NQMiniAppProgramId : public NQMiniProgramId {
public:
    NQ_OBJECT_CLASS(NQMiniAppProgramId)

    // None when the record's entry point is no object reference, or refers to
    // an object that is neither a menu nor a WorkWith or panel object.
    static std::shared_ptr<NQMiniAppProgramId> create(const NQMiniAppInformation& miniAppInformation);
    NQMiniAppProgramId(ConstructionKey, NQMiniAppInformation miniAppInformation, std::string entryPointName,
                       NQApplicationEntryPointType entryPointType);

    const NQMiniAppInformation& miniAppInfo() const { return _miniAppInfo; }

private:
    NQMiniAppInformation _miniAppInfo;
};
