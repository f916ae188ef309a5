#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <string>

// A node that names a data type.
class NQExpressionDataType : public virtual NQExpression {
public:
    virtual std::string expressionDataTypeName() const = 0;
};
