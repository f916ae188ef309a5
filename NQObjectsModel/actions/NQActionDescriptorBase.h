#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/actions/NQEventActionDescriptor.h"

#include <memory>
#include <utility>

// What every action of the library holds: a weak link to what holds it (the
// event of a root action, the action of a component action), its component
// actions and its parameters. Actions are made with create(), which links the
// component actions back to the new action; the tree is read-only afterwards.
class NQActionDescriptorBase : public NQObject, public NQCoding, public virtual NQEventActionDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionDescriptorBase)

    // A new action of the kind, its component actions linked to it.
    template <typename Kind, typename... Arguments>
    static std::shared_ptr<Kind> create(Arguments&&... arguments) {
        auto action = std::make_shared<Kind>(std::forward<Arguments>(arguments)...);
        action->linkComponentActions();
        return action;
    }

    // The event or the action that holds this one, or none.
    std::shared_ptr<NQObject> parentElement() const { return _parentElement.lock(); }
    // Set by the holder as it is made.
    void setParentElement(const std::shared_ptr<NQObject>& parent) { _parentElement = parent; }

    std::shared_ptr<NQActionDescriptor> parentActionDescriptor() const override;
    std::shared_ptr<NQEventDescriptorProtocol> actionEventDescriptor() const override;
    Actions actionComponentActions() const override { return _componentActions; }
    std::shared_ptr<NQActionParametersDescriptor> actionParametersDescriptor() const override {
        return _parameters;
    }

    std::string description() const override;

    // "parentElement.nq" (a conditional reference), "parameters.nq",
    // "componentActions.nq" (written only when there are component actions).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQActionDescriptorBase() = default;
    // An empty list of component actions is kept as none.
    NQActionDescriptorBase(std::shared_ptr<NQActionParametersDescriptor> parameters,
                           Actions componentActions);

private:
    void linkComponentActions();

    std::weak_ptr<NQObject> _parentElement;
    std::shared_ptr<NQActionParametersDescriptor> _parameters;
    Actions _componentActions;
};
