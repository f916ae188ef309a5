#pragma once

#include "NQObjectsModel/actions/NQActionParameterFieldBase.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldAttributeDescriptor.h"

#include <memory>
#include <optional>
#include <string>

// A parameter that refers to an attribute. Without a data element it stands
// as its own field descriptor, typed by the model's attribute of its name.
class NQActionParameterAttribute : public NQActionParameterFieldBase,
                                   public NQEntityDataFieldAttributeDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionParameterAttribute)

    // The empty object that an archive fills.
    NQActionParameterAttribute() = default;
    NQActionParameterAttribute(std::optional<std::string> calledTargetParameterName, std::string fieldName,
                               std::shared_ptr<NQEntityDataFieldDescriptor> fieldDescriptor);

    NQActionParameterType actionParameterType() const override { return NQActionParameterType::Attribute; }
    // The descriptor's field information; without one, the attribute's.
    std::shared_ptr<NQEntityDataFieldInfo> actionParameterFieldInfo() const override;
    // The descriptor; without one, the parameter itself.
    std::shared_ptr<NQEntityDataFieldDescriptor> actionParameterFieldDescriptor() const override;

    std::string entityDataFieldName() const override { return actionParameterFieldName(); }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Attribute; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override {
        return actionParameterFieldInfo();
    }
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override;
    // The current model's attribute of the field name; none without a current model or such an attribute.
    std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const override;
};
