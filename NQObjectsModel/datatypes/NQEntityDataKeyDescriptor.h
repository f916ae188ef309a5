#pragma once

#include <memory>
#include <vector>

class NQEntityDataFieldDescriptor;

// The key of a set of fields, inside the key of the set that encloses it.
class NQEntityDataKeyDescriptor {
public:
    virtual ~NQEntityDataKeyDescriptor() = default;

    virtual std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>>
    entityDataKeyFieldsDescriptors() const = 0;
    // None at the top.
    virtual std::shared_ptr<NQEntityDataKeyDescriptor> parentEntityDataKeyDescriptor() const = 0;
};
