#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <string>

// A new value of a data type, possibly a collection.
class NQExpressionConstructor : public virtual NQExpression {
public:
    virtual std::string expressionConstructorDataTypeName() const = 0;
    virtual bool expressionConstructorIsCollection() const = 0;
};
