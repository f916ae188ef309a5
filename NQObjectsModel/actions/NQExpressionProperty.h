/*
 * Combines a name with a target expression and, unlike a method node, has no parameters;
 * implementers supply expressionPropertyName besides expressionElementName.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"
#include "NQObjectsModel/actions/NQExpressionWithTargetExpression.h"

#include <string>

// A property of its target.
class NQExpressionProperty : public virtual NQExpressionNamedElement,
                             public virtual NQExpressionWithTargetExpression {
public:
    virtual std::string expressionPropertyName() const = 0;
};
