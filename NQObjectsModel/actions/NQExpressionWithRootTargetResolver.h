#pragma once

#include "NQObjectsModel/actions/NQExpression.h"

#include <memory>

// A node that can say which attribute, variable or control its chain of
// targets starts from.
class NQExpressionWithRootTargetResolver : public virtual NQExpression {
public:
    // True, with the root target in the out-parameter (when given), when the
    // chain starts from one.
    virtual bool
    expressionTryResolveRootTargetExpression(std::shared_ptr<NQExpression>* rootTarget) const = 0;
};
