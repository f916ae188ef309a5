#pragma once

#include "NQObjectsModel/actions/NQActionDescriptor.h"

#include <memory>

class NQEventDescriptorProtocol;

// An action that knows the event whose tree it belongs to.
class NQEventActionDescriptor : public virtual NQActionDescriptor {
public:
    // The event of the tree, through the parent links; none for a loop's body
    // and everything below it.
    virtual std::shared_ptr<NQEventDescriptorProtocol> actionEventDescriptor() const = 0;
};
