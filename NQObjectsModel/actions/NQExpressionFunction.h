/*
 * Combines a name with parameters for a function call; implementers supply expressionFunctionName
 * as well as the inherited expressionElementName.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"
#include "NQObjectsModel/actions/NQExpressionWithParameters.h"

#include <string>

// A call of a function.
class NQExpressionFunction : public virtual NQExpressionNamedElement,
                             public virtual NQExpressionWithParameters {
public:
    virtual std::string expressionFunctionName() const = 0;
};
