#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptor.h"

#include <cstdint>
#include <memory>

class NQEntityDataFieldDescriptor;

// A call of a business component.
class NQActionBusinessComponentDescriptor : public virtual NQActionCallObjectDescriptor {
public:
    // A work-with mode bit value (1 View, 2 Insert, 4 Update, 8 Delete).
    virtual uint8_t actionCallMode() const = 0;
    virtual bool actionBCCallBatch() const = 0;
    virtual uint8_t actionBCApplyToType() const = 0;
    // The variable holding the business component, or none.
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> actionBCVariable() const = 0;
};
