#pragma once

#include "NQObjectsModel/actions/NQActionParameterType.h"

#include <memory>
#include <optional>
#include <string>

class NQEntityDataFieldInfo;

// One value an action hands to what it calls, as the host reads it.
class NQActionParameterDescriptor {
public:
    virtual ~NQActionParameterDescriptor() = default;

    virtual NQActionParameterType actionParameterType() const = 0;
    // The typed view of the value, or none.
    virtual std::shared_ptr<NQEntityDataFieldInfo> actionParameterFieldInfo() const = 0;
    // The called object's parameter that receives the value; none for a positional parameter.
    virtual std::optional<std::string> actionParameterCalledTargetParameterName() const = 0;
};
