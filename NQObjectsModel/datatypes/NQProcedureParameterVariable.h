#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"
#include "NQObjectsModel/datatypes/NQProcedureParameter.h"

#include <memory>

class NQTypedObjectInfo;

// A parameter that is a variable described by its own typed information,
// whose name it takes.
class NQProcedureParameterVariable : public NQProcedureParameter, public NQEntityDataFieldVariableDescriptor {
public:
    NQ_OBJECT_CLASS(NQProcedureParameterVariable)

    // The empty object that an archive fills.
    NQProcedureParameterVariable() = default;
    // The typed information must not be none.
    NQProcedureParameterVariable(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo, NQParameterKind kind);

    // The "Variable" kind: the entry's typed information (which finds its
    // model through the parameter) and direction.
    static NQResult<std::shared_ptr<NQProcedureParameter>> fromMetadata(NQReadContext& context,
                                                                        const NQValue& metadata);

    const std::shared_ptr<NQTypedObjectInfo>& typedObject() const { return _typedObject; }

    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Variable; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;

    std::string description() const override;

    // "typedObject.nq" (required), then the base's fields.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQTypedObjectInfo> _typedObject;
};
