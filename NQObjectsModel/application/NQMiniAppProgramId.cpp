/*
 * Turns a mini-app's information record into a program id: the entry point text is parsed into an
 * object type and name, the object type is mapped to an entry point type, and a failure of either
 * step gives a null pointer.
 */
#include "NQObjectsModel/application/NQMiniAppProgramId.h"

#include "NQFoundation/utilities/NQObjectHelper.h"

std::shared_ptr<NQMiniAppProgramId> NQMiniAppProgramId::create(const NQMiniAppInformation& miniAppInformation) {
    auto reference = NQObjectHelper::parseObjectTypeEnumAndName(miniAppInformation.entryPoint());
    if (!reference) {
        return nullptr;
    }
    auto entryPointType = NQApplicationEntryPointTypeFromObjectType(reference->objectType);
    if (!entryPointType) {
        return nullptr;
    }
    return std::make_shared<NQMiniAppProgramId>(ConstructionKey(), miniAppInformation,
                                                 std::move(reference->objectName), *entryPointType);
}

// The base is initialised before _miniAppInfo, so the services URL is read before the record is
// moved away.
NQMiniAppProgramId::NQMiniAppProgramId(ConstructionKey, NQMiniAppInformation miniAppInformation,
                                       std::string entryPointName, NQApplicationEntryPointType entryPointType)
    : NQMiniProgramId(ConstructionKey(), miniAppInformation.servicesURL(), std::move(entryPointName), entryPointType),
      _miniAppInfo(std::move(miniAppInformation)) {}
