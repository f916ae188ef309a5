#pragma once

#include "NQObjectsModel/actions/NQActionParameterDescriptorVariable.h"
#include "NQObjectsModel/actions/NQActionParameterFieldBase.h"

#include <memory>
#include <optional>
#include <string>

// A parameter that refers to a variable, possibly narrowed by a field
// specifier to a member of its structured value ("&Customer.Address" has
// the specifier "Address"). It always has its variable's data element.
class NQActionParameterVariable : public NQActionParameterFieldBase,
                                  public virtual NQActionParameterDescriptorVariable {
public:
    NQ_OBJECT_CLASS(NQActionParameterVariable)

    // The empty object that an archive fills.
    NQActionParameterVariable() = default;
    // An empty specifier is stored as none.
    NQActionParameterVariable(std::optional<std::string> calledTargetParameterName, std::string fieldName,
                              std::shared_ptr<NQEntityDataFieldDescriptor> fieldDescriptor,
                              std::optional<std::string> fieldSpecifier);

    NQActionParameterType actionParameterType() const override { return NQActionParameterType::Variable; }
    std::shared_ptr<NQEntityDataFieldDescriptor> actionParameterFieldDescriptor() const override {
        return optionalActionParameterFieldDescriptor();
    }
    std::optional<std::string> actionParameterVariableFieldSpecifier() const override {
        return _fieldSpecifier;
    }
    // The descriptor's field information narrowed by the specifier.
    std::shared_ptr<NQEntityDataFieldInfo> actionParameterResolvedFieldInfo() const override;

    // The base's and the specifier, in angle brackets.
    std::string description() const override;

    // The base's keys and "fieldSpecifier.nq" (the specifier, or nothing).
    // No object for a specifier that is no string, or without a descriptor
    // that is a variable's.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _fieldSpecifier;
};
