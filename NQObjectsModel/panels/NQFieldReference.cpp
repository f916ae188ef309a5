/*
 * Parses a field reference from metadata and ties a variable to its typed information. The order
 * is parse, then resolve, then make, which uses what resolve stored.
 */
#include "NQObjectsModel/panels/NQFieldReference.h"

#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"
#include "NQObjectsModel/panels/NQWorkWithDataElementVariable.h"

std::optional<NQFieldReference> NQFieldReference::parse(const NQValue& value) {
    std::optional<NQAttributeOrVariableName> parsed = NQObjectHelper::parseAttributeOrVariableName(value);
    if (!parsed) {
        return std::nullopt;
    }
    return NQFieldReference(std::move(parsed->name), parsed->fieldType);
}

bool NQFieldReference::resolve(const NQDataElementsByName* dataElementsByName) {
    if (_type != NQEntityDataFieldType::Variable) {
        return true;
    }
    if (!dataElementsByName) {
        return false;
    }
    auto found = dataElementsByName->find(_name);
    if (found == dataElementsByName->end()) {
        return false;
    }
    // An element of that name may be of another kind, which the cast turns into null. After a
    // successful resolve, make therefore passes non-null typed information to a Variable.
    auto variable = std::dynamic_pointer_cast<NQWorkWithDataElementVariable>(found->second);
    if (!variable || !variable->typedObjectInfo()) {
        return false;
    }
    _typedObjectInfo = variable->typedObjectInfo();
    return true;
}
