#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQEntityDataFieldDescriptor;

// A call of a panel (a work-with object or a stand-alone panel).
class NQActionWorkWithDescriptor : public virtual NQActionCallObjectDescriptor {
public:
    // A work-with mode bit value (1 View, 2 Insert, 4 Update, 8 Delete, 16 Edit).
    virtual uint8_t actionCallMode() const = 0;
    virtual const std::optional<std::string>& actionWWComponent() const = 0;
    virtual bool actionSelfEdit() const = 0;
    virtual std::shared_ptr<NQEntityDataFieldDescriptor> actionBcVariable() const = 0;
};
