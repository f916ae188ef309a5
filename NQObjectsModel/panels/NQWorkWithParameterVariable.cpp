/*
 * Registers variable-bound parameters for archiving and builds them together with the parent link
 * from their typed information.
 */
#include "NQObjectsModel/panels/NQWorkWithParameterVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithParameterVariable)

std::shared_ptr<NQWorkWithParameterVariable>
NQWorkWithParameterVariable::make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo,
                                  std::optional<std::string> paramName, NQParameterKind kind,
                                  bool nullValue) {
    // The typed information is copied into the parameter, not moved, because the next step still
    // calls through this pointer.
    auto parameter =
        std::make_shared<NQWorkWithParameterVariable>(typedObjectInfo, std::move(paramName), kind, nullValue);
    typedObjectInfo->assignParentModelObject(parameter);
    return parameter;
}
