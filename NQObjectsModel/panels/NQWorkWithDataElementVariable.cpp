/*
 * Creates variable-bound data elements in two steps: the constructor passes the typed information
 * and its stored description to the base, and make() then sets the parent link, which needs a
 * shared pointer to the finished element.
 */
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDataElementVariable)

NQWorkWithDataElementVariable::NQWorkWithDataElementVariable(
    const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo)
    : NQVariableBoundField(typedObjectInfo, NQVariableBinding::storedDescriptionOf(typedObjectInfo)) {}

std::shared_ptr<NQWorkWithDataElementVariable>
NQWorkWithDataElementVariable::make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo) {
    auto element = std::make_shared<NQWorkWithDataElementVariable>(typedObjectInfo);
    typedObjectInfo->assignParentModelObject(element);
    return element;
}
