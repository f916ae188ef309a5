/*
 * Keeps the field name and the optional data element of a parameter that refers to a field. Field
 * information is reached through the virtual descriptor method, so a subclass decides what stands
 * in when no element is stored.
 */
#include "NQObjectsModel/actions/NQActionParameterFieldBase.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

namespace {

constexpr std::string_view fieldNameKey = "fieldName.nq";
constexpr std::string_view fieldDescriptorKey = "fieldDescriptor.nq";

// "&Total" becomes "Total" and "&&Total" becomes "&Total"; a name without the mark, or an empty
// one, is unchanged.
std::string withoutVariableMark(std::string name) {
    return name.starts_with('&') ? name.substr(1) : name;
}

} // namespace

NQActionParameterFieldBase::NQActionParameterFieldBase(
    std::optional<std::string> calledTargetParameterName, std::string fieldName,
    std::shared_ptr<NQEntityDataFieldDescriptor> fieldDescriptor)
    : NQActionParameter(std::move(calledTargetParameterName)),
      _fieldName(withoutVariableMark(std::move(fieldName))), _fieldDescriptor(std::move(fieldDescriptor)) {}

std::shared_ptr<NQEntityDataFieldInfo> NQActionParameterFieldBase::actionParameterFieldInfo() const {
    auto descriptor = actionParameterFieldDescriptor();
    return descriptor ? descriptor->entityDataFieldInfo() : nullptr;
}

std::string NQActionParameterFieldBase::description() const {
    // The descriptor interface is cast to NQObject to get its description; a null descriptor, or
    // one that is not an NQObject, prints as "nil".
    auto descriptor = std::dynamic_pointer_cast<const NQObject>(_fieldDescriptor);
    return NQActionParameter::description() +
           "\n\tfieldDescriptor: " + (descriptor ? descriptor->description() : "nil");
}

void NQActionParameterFieldBase::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionParameter::encodeWithCoder(coder);
    coder.encodeString(_fieldName, fieldNameKey);
    if (_fieldDescriptor) {
        coder.encodeObject(coder.objectOf(_fieldDescriptor), fieldDescriptorKey);
    }
}

bool NQActionParameterFieldBase::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionParameter::initWithCoder(coder)) {
        return false;
    }
    auto fieldName = coder.decodeString(fieldNameKey);
    // The result has two levels: an empty optional means that decoding failed, while a null
    // pointer inside it means that no descriptor was stored, which is accepted. Both members are
    // assigned only after the two checks pass.
    auto fieldDescriptor = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, fieldDescriptorKey);
    if (!fieldName || !fieldDescriptor) {
        return false;
    }
    _fieldName = std::move(*fieldName);
    _fieldDescriptor = std::move(*fieldDescriptor);
    return true;
}
