/*
 * Archives a call of an external object's method and renders it as text. Of the values added here,
 * decoding insists only on the method name; the return value, its expression and the event flag
 * may be missing. The base class is encoded and decoded first, and its failure ends the decode.
 */
#include "NQObjectsModel/actions/NQActionCallExternalObjectDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionCallExternalObjectDescriptor)

namespace {

constexpr std::string_view methodKey = "externalObjMethod.nq";
constexpr std::string_view returnValueKey = "externalObjReturnValue.nq";
constexpr std::string_view returnValueExpressionKey = "externalObjRetValExp.nq";
constexpr std::string_view isEventKey = "externalObjIsEvent.nq";

} // namespace

NQActionCallExternalObjectDescriptor::NQActionCallExternalObjectDescriptor(
    std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
    Actions componentActions, std::string externalObjectMethod, std::optional<std::string> returnValue,
    std::shared_ptr<NQExpression> returnValueExpression, bool isEvent)
    : NQActionCallObjectDescriptorBase(std::move(callObjectName), std::move(parameters),
                                       std::move(componentActions)),
      _method(std::move(externalObjectMethod)), _returnValue(std::move(returnValue)),
      _returnValueExpression(std::move(returnValueExpression)), _isEvent(isEvent) {}

std::string NQActionCallExternalObjectDescriptor::description() const {
    // The base text already gives the object name, so the name appears twice: before the type
    // number and again after it.
    return "<" + NQActionCallObjectDescriptorBase::description() +
           "\n\tactionCallObjectName: " + actionCallObjectName() +
           "\n\tactionExternalObjectMethod: " + _method + ">";
}

void NQActionCallExternalObjectDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionCallObjectDescriptorBase::encodeWithCoder(coder);
    coder.encodeString(_method, methodKey);
    // The key is left out when there is no return value, whereas an empty text is still written,
    // which keeps the two cases apart in the archive.
    if (_returnValue) {
        coder.encodeString(_returnValue, returnValueKey);
    }
    coder.encodeObject(coder.objectOf(_returnValueExpression), returnValueExpressionKey);
    coder.encodeBool(_isEvent, isEventKey);
}

bool NQActionCallExternalObjectDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionCallObjectDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    auto method = coder.decodeString(methodKey);
    auto returnValue = NQDecodeNullableString(coder, returnValueKey);
    auto returnValueExpression = NQDecodeOptionalObject<NQExpression>(coder, returnValueExpressionKey);
    // These tests look at the outer layer only. A returnValue that holds no text or an expression
    // that holds null is a valid "none" and passes; an empty outer result is a refused value. The
    // method has a single layer, so a missing one fails.
    if (!method || !returnValue || !returnValueExpression) {
        return false;
    }
    _method = std::move(*method);
    _returnValue = std::move(*returnValue);
    _returnValueExpression = std::move(*returnValueExpression);
    // An archive without the flag describes a call that is not an event.
    _isEvent = coder.decodeBool(isEventKey).value_or(false);
    return true;
}
