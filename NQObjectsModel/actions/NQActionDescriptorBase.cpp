#include "NQObjectsModel/actions/NQActionDescriptorBase.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQActionParametersDescriptor.h"
#include "NQObjectsModel/actions/NQEventDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include <unordered_set>

namespace {

constexpr std::string_view parentElementKey = "parentElement.nq";
constexpr std::string_view parametersKey = "parameters.nq";
constexpr std::string_view componentActionsKey = "componentActions.nq";

} // namespace

NQActionDescriptorBase::NQActionDescriptorBase(std::shared_ptr<NQActionParametersDescriptor> parameters,
                                               Actions componentActions)
    : _parameters(std::move(parameters)), _componentActions(std::move(componentActions)) {}

void NQActionDescriptorBase::linkComponentActions() {
    auto self = shared_from_this();
    for (const auto& component : _componentActions) {
        if (auto action = std::dynamic_pointer_cast<NQActionDescriptorBase>(component)) {
            action->setParentElement(self);
        }
    }
}

std::shared_ptr<NQActionDescriptor> NQActionDescriptorBase::parentActionDescriptor() const {
    return std::dynamic_pointer_cast<NQActionDescriptor>(parentElement());
}

std::shared_ptr<NQEventDescriptorProtocol> NQActionDescriptorBase::actionEventDescriptor() const {
    // Parent links read back from a cache may loop: each action is passed once.
    std::unordered_set<const NQObject*> visited{this};
    std::shared_ptr<NQObject> parent = parentElement();
    while (parent) {
        if (auto event = std::dynamic_pointer_cast<NQEventDescriptorProtocol>(parent)) {
            return event;
        }
        auto action = std::dynamic_pointer_cast<NQActionDescriptorBase>(parent);
        if (!action) {
            auto other = std::dynamic_pointer_cast<NQEventActionDescriptor>(parent);
            return other ? other->actionEventDescriptor() : nullptr;
        }
        if (!visited.insert(action.get()).second) {
            return nullptr;
        }
        parent = action->parentElement();
    }
    return nullptr;
}

std::string NQActionDescriptorBase::description() const {
    std::string text =
        NQObject::description() + "\n\tactionType: " + std::to_string(static_cast<int>(actionType()));
    for (const auto& component : _componentActions) {
        auto object = std::dynamic_pointer_cast<const NQObject>(component);
        text += "\n\tcomponent: " + (object ? object->description() : std::string("(null)"));
    }
    return text;
}

void NQActionDescriptorBase::encodeWithCoder(NQKeyedArchiver& coder) const {
    if (auto parent = parentElement()) {
        coder.encodeConditionalObject(parent, parentElementKey);
    }
    if (auto parameters = coder.objectOf(_parameters)) {
        coder.encodeObject(parameters, parametersKey);
    }
    if (!_componentActions.empty()) {
        std::vector<std::shared_ptr<const NQObject>> components;
        components.reserve(_componentActions.size());
        for (const auto& component : _componentActions) {
            components.push_back(coder.objectOf(component));
        }
        coder.encodeObjectArray(components, componentActionsKey);
    }
}

bool NQActionDescriptorBase::initWithCoder(NQKeyedUnarchiver& coder) {
    auto parameters = NQDecodeOptionalObject<NQActionParametersDescriptor>(coder, parametersKey);
    if (!parameters) {
        return false;
    }
    if (coder.containsValueForKey(componentActionsKey)) {
        auto components = coder.decodeObjectArray<NQActionDescriptor>(componentActionsKey);
        if (!components) {
            return false;
        }
        _componentActions = std::move(*components);
    }
    _parameters = std::move(*parameters);
    _parentElement = coder.decodeWeakObject(parentElementKey);
    return true;
}
