/*
 * Reaches the object's description by a dynamic_cast across to NQObject; a field information that
 * is no NQObject reads as "(null)", just like a null pointer.
 */
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"

#include "NQFoundation/core/NQObject.h"

std::string NQEntityDataFieldInfoDescription(const std::shared_ptr<NQEntityDataFieldInfo>& info) {
    const auto* object = dynamic_cast<const NQObject*>(info.get());
    return object ? object->description() : "(null)";
}
