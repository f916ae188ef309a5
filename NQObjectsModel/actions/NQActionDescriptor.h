#pragma once

#include "NQObjectsModel/actions/NQActionType.h"

#include <memory>
#include <vector>

class NQActionParametersDescriptor;

// One action of an event's tree, as the host reads it to run it.
class NQActionDescriptor {
public:
    virtual ~NQActionDescriptor() = default;

    using Actions = std::vector<std::shared_ptr<NQActionDescriptor>>;

    virtual NQActionType actionType() const = 0;
    // The action that holds this one among its component actions; none for an
    // event's root and for a loop's body.
    virtual std::shared_ptr<NQActionDescriptor> parentActionDescriptor() const = 0;
    // Optional: what runs after the action, in order; never an empty list
    // (empty means none). Not provided: none.
    virtual Actions actionComponentActions() const { return {}; }
    // Optional: the values the action hands to what it calls. Not provided: none.
    virtual std::shared_ptr<NQActionParametersDescriptor> actionParametersDescriptor() const {
        return nullptr;
    }
};
