#pragma once

#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterDescriptorField.h"

#include <memory>
#include <optional>
#include <string>

// A parameter that refers to a data field by name, with the data element it
// resolves to when there is one.
class NQActionParameterFieldBase : public NQActionParameter, public virtual NQActionParameterDescriptorField {
public:
    NQ_OBJECT_CLASS(NQActionParameterFieldBase)

    std::string actionParameterFieldName() const override { return _fieldName; }
    const std::shared_ptr<NQEntityDataFieldDescriptor>& optionalActionParameterFieldDescriptor() const {
        return _fieldDescriptor;
    }
    // The field information of actionParameterFieldDescriptor.
    std::shared_ptr<NQEntityDataFieldInfo> actionParameterFieldInfo() const override;

    // The base's, then the descriptor.
    std::string description() const override;

    // The base's keys, "fieldName.nq" (required) and "fieldDescriptor.nq"
    // (the descriptor, or nothing; anything but a field descriptor gives no object).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQActionParameterFieldBase() = default;
    // One leading "&" of the field name is dropped.
    NQActionParameterFieldBase(std::optional<std::string> calledTargetParameterName, std::string fieldName,
                               std::shared_ptr<NQEntityDataFieldDescriptor> fieldDescriptor);

private:
    std::string _fieldName;
    std::shared_ptr<NQEntityDataFieldDescriptor> _fieldDescriptor;
};
