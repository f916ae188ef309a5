/*
 * Adds a style class name to a named node, separate from the inherited expressionElementName.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"

#include <string>

// A style class.
class NQExpressionStyleClass : public virtual NQExpressionNamedElement {
public:
    virtual std::string expressionStyleClassName() const = 0;
};
