#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptor.h"

#include <memory>
#include <optional>
#include <string>

class NQExpression;

// A call of a method of an external object.
class NQActionExternalObjectDescriptor : public virtual NQActionCallObjectDescriptor {
public:
    virtual const std::string& actionExternalObjectMethod() const = 0;
    // Where the method's result goes, or none.
    virtual const std::optional<std::string>& actionExternalObjectReturnValue() const = 0;
    virtual std::shared_ptr<NQExpression> actionExternalObjectReturnValueExpression() const = 0;
    virtual bool actionExternalObjectIsEvent() const = 0;
};
