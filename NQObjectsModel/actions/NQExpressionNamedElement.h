#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <string>

// A node that names one thing.
class NQExpressionNamedElement : public virtual NQExpression {
public:
    virtual std::string expressionElementName() const = 0;
};
