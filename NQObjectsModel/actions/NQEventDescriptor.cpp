/*
 * Builds, describes and archives an event: its type, its parameters, the root of its action tree
 * and its error handling mode. Creation also links the root action back to the event, which is how
 * actions further down can reach it through their parents. Reading checks each archived value
 * before it is stored and refuses the archive when one does not fit.
 */
#include "NQObjectsModel/actions/NQEventDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionParametersDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQEventDescriptor)

namespace {

constexpr std::string_view eventTypeKey = "eventType.nq";
constexpr std::string_view rootActionKey = "evrootactiondesc.nq";
constexpr std::string_view parametersKey = "evparameters.nq";
constexpr std::string_view errorModeKey = "evErrMode.nq";

} // namespace

NQEventDescriptor::NQEventDescriptor(std::optional<std::string> name) : NQNamedElement(std::move(name)) {}

// A factory and not a constructor, because the root action is handed a shared pointer to the
// event, which exists only once `make_shared` has returned.
std::shared_ptr<NQEventDescriptor>
NQEventDescriptor::create(std::optional<std::string> name, NQEventType eventType,
                          std::shared_ptr<NQActionParametersDescriptor> eventParameters,
                          std::shared_ptr<NQActionDescriptor> rootAction,
                          NQActionErrorHandlingMode errorHandlingMode) {
    auto event = std::make_shared<NQEventDescriptor>(std::move(name));
    event->_eventType = eventType;
    event->_parameters = std::move(eventParameters);
    event->_rootAction = std::move(rootAction);
    event->_errorHandlingMode = errorHandlingMode;
    // `rootAction` was moved from, so the member is read instead. A null root, or one not built on
    // NQActionDescriptorBase, fails the cast and gets no parent link.
    if (auto root = std::dynamic_pointer_cast<NQActionDescriptorBase>(event->_rootAction)) {
        root->setParentElement(event);
    }
    return event;
}

std::string NQEventDescriptor::description() const {
    // The cast reaches `description()` through NQObject; a root that is missing or is no NQObject
    // prints as "(null)".
    auto root = std::dynamic_pointer_cast<const NQObject>(_rootAction);
    return NQNamedElement::description() + "\n\teventType: " + std::to_string(static_cast<int>(_eventType)) +
           "\n\trootAction: " + (root ? root->description() : "(null)");
}

void NQEventDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeInteger(static_cast<int64_t>(_eventType), eventTypeKey);
    // A missing root action or missing parameters write no key.
    if (auto root = coder.objectOf(_rootAction)) {
        coder.encodeObject(root, rootActionKey);
    }
    if (auto parameters = coder.objectOf(_parameters)) {
        coder.encodeObject(parameters, parametersKey);
    }
    coder.encodeInteger(static_cast<int64_t>(_errorHandlingMode), errorModeKey);
}

bool NQEventDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    // An event without a name is refused, even when the base class accepts it.
    if (!NQNamedElement::initWithCoder(coder) || !name()) {
        return false;
    }
    auto eventType = NQDecodeOptionalUInt8(coder, eventTypeKey);
    auto errorMode = NQDecodeOptionalUInt8(coder, errorModeKey);
    auto root = NQDecodeOptionalObject<NQActionDescriptor>(coder, rootActionKey);
    auto parameters = NQDecodeOptionalObject<NQActionParametersDescriptor>(coder, parametersKey);
    // The codes are checked before the casts, so a number above Subroutine or Normal never becomes
    // an enum value. An enumerator added after either one needs its bound moved, or archives using
    // it are refused. For the root and the parameters, only a failed read refuses the archive;
    // absence passes.
    if (!eventType || *eventType > static_cast<uint8_t>(NQEventType::Subroutine) || !errorMode ||
        *errorMode > static_cast<uint8_t>(NQActionErrorHandlingMode::Normal) || !root || !parameters) {
        return false;
    }
    // The event's own fields are set only after all checks have passed, though the base class has
    // by then read its part.
    _eventType = static_cast<NQEventType>(*eventType);
    _errorHandlingMode = static_cast<NQActionErrorHandlingMode>(*errorMode);
    _rootAction = std::move(*root);
    _parameters = std::move(*parameters);
    return true;
}
