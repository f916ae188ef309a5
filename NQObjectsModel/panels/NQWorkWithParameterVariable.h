#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithParameter.h"

#include <memory>

class NQTypedObjectInfo;

// A parameter bound to a panel variable, described by the variable's typed
// information, whose name it takes.
class NQWorkWithParameterVariable : public NQWorkWithParameter, public NQEntityDataFieldVariableDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithParameterVariable)

    // The empty object that an archive fills.
    NQWorkWithParameterVariable() = default;
    // The typed information must not be none; use make(), which also makes
    // the parameter the information's parent.
    NQWorkWithParameterVariable(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo,
                                std::optional<std::string> paramName, NQParameterKind kind, bool nullValue);
    static std::shared_ptr<NQWorkWithParameterVariable>
    make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo, std::optional<std::string> paramName,
         NQParameterKind kind, bool nullValue);

    const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo() const { return _typedObjectInfo; }

    uint8_t type() const override { return 1; }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Variable; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;

    std::string description() const override;

    // The base's fields, then "typedObjInfo.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQTypedObjectInfo> _typedObjectInfo;
};
