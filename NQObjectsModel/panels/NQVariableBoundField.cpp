/*
 * Implements, once and outside the template, what fields of different kinds do with a variable's
 * typed information. The template's constructor asks for the name while initializing its base, and
 * its other methods pass the stored pointer back in here. No state is kept in these functions.
 */
#include "NQObjectsModel/panels/NQVariableBoundField.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

namespace {

constexpr std::string_view typedObjectInfoKey = "typedObjInfo.nq";

// A field built from no information fails here, before its base class is constructed, because the
// name is a base constructor argument. The returned reference is valid while the caller's pointer
// keeps the object alive.
const NQTypedObjectInfo& checked(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    if (!typedObjectInfo) {
        throw NQException::invalidArgument(
            "A field bound to a variable needs the variable's typed information.");
    }
    return *typedObjectInfo;
}

} // namespace

std::optional<std::string>
NQVariableBinding::nameOf(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    return checked(typedObjectInfo).name();
}

std::optional<std::string>
NQVariableBinding::storedDescriptionOf(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    return checked(typedObjectInfo).storedDesc();
}

std::shared_ptr<NQEntityDataFieldInfo>
NQVariableBinding::fieldInfo(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    // The same shared object under its base type, not a copy; none stays none.
    return typedObjectInfo;
}

std::string NQVariableBinding::description(std::string base,
                                           const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    return std::move(base) + "\n\ttypedObjectInfo: " + NQEntityDataFieldInfoDescription(typedObjectInfo);
}

void NQVariableBinding::encode(NQKeyedArchiver& coder,
                               const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo) {
    coder.encodeObject(typedObjectInfo, typedObjectInfoKey);
}

std::shared_ptr<NQTypedObjectInfo> NQVariableBinding::decode(NQKeyedUnarchiver& coder) {
    return coder.decodeObjectOfClass<NQTypedObjectInfo>(typedObjectInfoKey);
}
