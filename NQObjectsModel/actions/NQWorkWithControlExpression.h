/*
 * Represents a reference to a panel control and offers its name through two separate interfaces.
 * Expression code and code that handles any control-naming object both get the inherited element
 * name, so no second copy has to be kept or archived.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionControl.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

// A control of the panel, by name (kind 11).
class NQWorkWithControlExpression : public NQWorkWithExpressionNamedElement,
                                    public virtual NQExpressionControl,
                                    public NQNamedControlElement {
public:
    NQ_OBJECT_CLASS(NQWorkWithControlExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Control;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionControlName() const override { return elementName(); }
    std::string controlName() const override { return elementName(); }

    // The control name alone.
    std::string description() const override { return elementName(); }
};
