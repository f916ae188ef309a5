/*
 * Describes and archives a parameter on top of what its field base keeps. Decoding insists on a
 * name and a kind but accepts a missing null flag or parameter name. The type is left to the
 * subclasses, and asking a plain parameter for it raises.
 */
#include "NQObjectsModel/panels/NQWorkWithParameter.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQNamedElement.h"

namespace {
constexpr std::string_view nullValueKey = "nullValue.nq";
constexpr std::string_view paramNameKey = "paramName.nq";
constexpr std::string_view paramKindKey = "paramKind.nq";
} // namespace

NQWorkWithParameter::NQWorkWithParameter(std::optional<std::string> name,
                                         std::optional<std::string> paramName, NQParameterKind kind,
                                         bool nullValue)
    : NQNamedFieldDescriptor(std::move(name)), _paramName(std::move(paramName)), _kind(kind),
      _nullValue(nullValue) {}

uint8_t NQWorkWithParameter::type() const {
    throw NQException::mustOverride(fullName("type"));
}

std::string NQWorkWithParameter::description() const {
    return NQNamedFieldDescriptor::description() + ": paramName = " + NQDescriptionText(_paramName) +
           ", kind = " + NSStringFromNQParameterKind(_kind) +
           ", nullValue = " + std::to_string(_nullValue ? 1 : 0);
}

void NQWorkWithParameter::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedFieldDescriptor::encodeWithCoder(coder);
    coder.encodeBool(_nullValue, nullValueKey);
    coder.encodeString(_paramName, paramNameKey);
    // The kind is stored as its number, so renumbering the enumerators would change the meaning of
    // existing archives.
    coder.encodeInteger(static_cast<uint8_t>(_kind), paramKindKey);
}

bool NQWorkWithParameter::initWithCoder(NQKeyedUnarchiver& coder) {
    // The base has to decode first, since it supplies the name tested here.
    if (!NQNamedFieldDescriptor::initWithCoder(coder) || !name()) {
        return false;
    }
    auto kind = NQDecodeOptionalUInt8(coder, paramKindKey);
    if (!kind) {
        return false;
    }
    _kind = static_cast<NQParameterKind>(*kind);
    // A flag that cannot be decoded counts as false. A missing parameter name stays none, and
    // parameterName() then answers an empty string.
    _nullValue = coder.decodeBool(nullValueKey).value_or(false);
    _paramName = coder.decodeString(paramNameKey);
    return true;
}
