#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldAttributeDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithParameter.h"

// A parameter bound to the knowledge-base attribute of its name.
class NQWorkWithParameterAttribute : public NQWorkWithParameter, public NQEntityDataFieldAttributeDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithParameterAttribute)

    using NQWorkWithParameter::NQWorkWithParameter;

    uint8_t type() const override { return 0; }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Attribute; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    // The attribute of that name (whatever its case) in the container the
    // parameter's panel is in; for a parameter in none, in the application
    // model of its model. Looked up on every call.
    std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const override;
};
