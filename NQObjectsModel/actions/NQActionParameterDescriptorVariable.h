#pragma once

#include "NQObjectsModel/actions/NQActionParameterDescriptorField.h"

#include <memory>
#include <optional>
#include <string>

class NQEntityDataFieldInfo;

// A variable, possibly narrowed to a member of its structured value.
class NQActionParameterDescriptorVariable : public virtual NQActionParameterDescriptorField {
public:
    // The path inside the variable ("Address.City"), or none; never empty.
    virtual std::optional<std::string> actionParameterVariableFieldSpecifier() const = 0;
    // The variable's field information narrowed by the specifier.
    virtual std::shared_ptr<NQEntityDataFieldInfo> actionParameterResolvedFieldInfo() const = 0;
};
