#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldAttributeDescriptor.h"
#include "NQObjectsModel/datatypes/NQProcedureParameter.h"

// A parameter that is a knowledge-base attribute of the same name, found in
// the parameter's own model.
class NQProcedureParameterAttribute : public NQProcedureParameter,
                                      public NQEntityDataFieldAttributeDescriptor {
public:
    NQ_OBJECT_CLASS(NQProcedureParameterAttribute)

    using NQProcedureParameter::NQProcedureParameter;

    // The "Attribute" kind: the name and direction of the entry.
    static NQResult<std::shared_ptr<NQProcedureParameter>> fromMetadata(NQReadContext& context,
                                                                        const NQValue& metadata);

    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Attribute; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    // The attribute of that name in the container the parameter's procedure is
    // in; for a procedure in none, in the application model of its model.
    std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const override;

    std::string description() const override;
};
