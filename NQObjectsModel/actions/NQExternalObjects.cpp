/*
 * Keeps a process-wide table of callable external objects and answers whether a metadata call
 * matches one. The two built-in objects are put into the same registry that lookups read, so
 * built-in and added objects are resolved alike.
 */
#include "NQObjectsModel/actions/NQExternalObjects.h"

#include "NQObjectsModel/actions/NQActionExternalObjectDescriptor.h"
#include "NQObjectsModel/model/NQRegistration.h"

#include <algorithm>

bool NQExternalObject::hasMethod(std::string_view method) const {
    return std::ranges::find(methods, method) != methods.end();
}

NQRegistry<NQExternalObject>& NQExternalObjects::registry() {
    // Built on first use, so registrations that run during static initialisation find it ready
    // whatever the order of source files.
    static NQRegistry<NQExternalObject> objects;
    return objects;
}

std::optional<NQExternalObject> NQExternalObjects::resolve(const NQActionExternalObjectDescriptor& call) {
    std::optional<NQExternalObject> object = registry().find(call.actionCallObjectName());
    // A known object with an unknown method gives no object, just like an unknown name; the caller
    // cannot tell the two apart.
    if (!object || !object->hasMethod(call.actionExternalObjectMethod())) {
        return std::nullopt;
    }
    return object;
}

NQ_REGISTRATION(BuiltInExternalObjects) {
    using Objects = NQExternalObjects;
    Objects::registry().add(
        std::string(Objects::interopObjectName),
        {{std::string(Objects::assignExpressionMethod), std::string(Objects::assignPropertyValueMethod),
          std::string(Objects::assignVariableValueMethod), std::string(Objects::executeControlMethodMethod),
          std::string(Objects::evaluateVoidExpressionMethod),
          std::string(Objects::assignVariableFromStringMethod)}});
    Objects::registry().add(std::string(Objects::dynamicCallObjectName),
                            {{std::string(Objects::setOptionMethod)}});
}
