/*
 * Combines a name, parameters and a target expression for a method call; the virtual bases let an
 * implementing class share them with other interfaces that inherit them virtually.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"
#include "NQObjectsModel/actions/NQExpressionWithParameters.h"
#include "NQObjectsModel/actions/NQExpressionWithTargetExpression.h"

#include <string>

// A method called on its target.
class NQExpressionMethod : public virtual NQExpressionNamedElement,
                           public virtual NQExpressionWithParameters,
                           public virtual NQExpressionWithTargetExpression {
public:
    virtual std::string expressionMethodName() const = 0;
};
