#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

#include <memory>

class NQAttributeInfo;

// A field that is a knowledge-base attribute: its type is Attribute and its
// field information is the attribute's.
class NQEntityDataFieldAttributeDescriptor : public virtual NQEntityDataFieldDescriptor {
public:
    virtual std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const = 0;
};
