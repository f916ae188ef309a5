#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <memory>

// A node that applies to another node, its target.
class NQExpressionWithTargetExpression : public virtual NQExpression {
public:
    virtual std::shared_ptr<NQExpression> expressionTargetExpression() const = 0;
};
