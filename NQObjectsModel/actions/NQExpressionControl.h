#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"

#include <string>

// A control of the panel.
class NQExpressionControl : public virtual NQExpressionNamedElement {
public:
    virtual std::string expressionControlName() const = 0;
};
