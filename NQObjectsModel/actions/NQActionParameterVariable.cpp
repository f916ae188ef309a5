/*
 * Adds to a field reference the path inside a structured variable, and resolves the type that this
 * path leads to. An empty path is treated as no path, both on construction and on reading from an
 * archive.
 */
#include "NQObjectsModel/actions/NQActionParameterVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionParameterVariable)

namespace {

constexpr std::string_view fieldSpecifierKey = "fieldSpecifier.nq";

// Turns the empty text into no text, so later code needs to test only for presence: "City" stays
// "City", while "" becomes nullopt.
std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    return text && !text->empty() ? text : std::nullopt;
}

} // namespace

NQActionParameterVariable::NQActionParameterVariable(
    std::optional<std::string> calledTargetParameterName, std::string fieldName,
    std::shared_ptr<NQEntityDataFieldDescriptor> fieldDescriptor, std::optional<std::string> fieldSpecifier)
    : NQActionParameterFieldBase(std::move(calledTargetParameterName), std::move(fieldName),
                                 std::move(fieldDescriptor)),
      _fieldSpecifier(nonEmpty(std::move(fieldSpecifier))) {}

std::shared_ptr<NQEntityDataFieldInfo> NQActionParameterVariable::actionParameterResolvedFieldInfo() const {
    // The descriptor supplies the variable's type and the specifier selects the member within it;
    // without a specifier, nullopt is passed on.
    return NQStructureDataTypeInfo::resolvedFieldInfoForFieldDescriptor(actionParameterFieldDescriptor(),
                                                                        _fieldSpecifier);
}

std::string NQActionParameterVariable::description() const {
    return "<" + NQActionParameterFieldBase::description() +
           "\n\tfieldSpecifier: " + _fieldSpecifier.value_or("nil") + ">";
}

void NQActionParameterVariable::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionParameterFieldBase::encodeWithCoder(coder);
    coder.encodeString(_fieldSpecifier, fieldSpecifierKey);
}

bool NQActionParameterVariable::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionParameterFieldBase::initWithCoder(coder)) {
        return false;
    }
    // The outer optional is empty when decoding failed; the inner one is empty when the variable
    // simply has no specifier.
    auto fieldSpecifier = NQDecodeNullableString(coder, fieldSpecifierKey);
    // The base accepts a missing descriptor, but a variable does not: casting a null pointer gives
    // null, so both no descriptor and one of another kind are refused. The base's members are
    // already filled by then, so after false the object is only partly read.
    if (!fieldSpecifier || !std::dynamic_pointer_cast<NQEntityDataFieldVariableDescriptor>(
                               optionalActionParameterFieldDescriptor())) {
        return false;
    }
    _fieldSpecifier = nonEmpty(std::move(*fieldSpecifier));
    return true;
}
