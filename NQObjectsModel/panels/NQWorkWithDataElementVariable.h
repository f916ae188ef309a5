#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithDataElement.h"

#include <memory>

class NQTypedObjectInfo;

// A data element bound to a panel variable, described by the variable's
// typed information, whose name and description it takes.
class NQWorkWithDataElementVariable : public NQWorkWithDataElement,
                                      public NQEntityDataFieldVariableDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataElementVariable)

    // The empty object that an archive fills.
    NQWorkWithDataElementVariable() = default;
    // The typed information must not be none; use make(), which also makes
    // the element the information's parent.
    explicit NQWorkWithDataElementVariable(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo);
    static std::shared_ptr<NQWorkWithDataElementVariable>
    make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo);

    const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo() const { return _typedObjectInfo; }

    uint8_t type() const override { return 1; }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Variable; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;

    std::string description() const override;

    // "typedObjInfo.nq" (required, read before the base's fields), then the base's fields.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQTypedObjectInfo> _typedObjectInfo;
};
