#pragma once

#include <memory>
#include <string_view>
#include <vector>

class NQEntityDataFieldDescriptor;

// A set of fields. The adopter says how names compare.
class NQEntityDataDescriptor {
public:
    virtual ~NQEntityDataDescriptor() = default;

    virtual std::shared_ptr<NQEntityDataFieldDescriptor>
    entityDataFieldDescriptorForName(std::string_view name) const = 0;
    // In order; empty, never none, for a set without fields.
    virtual std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataFieldDescriptors() const = 0;
};
