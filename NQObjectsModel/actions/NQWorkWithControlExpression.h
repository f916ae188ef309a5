#pragma once

#include "NQObjectsModel/actions/NQExpressionControl.h"
#include "NQObjectsModel/actions/NQNamedControlElement.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

// A control of the panel, by name (kind 11).
class NQWorkWithControlExpression : public NQWorkWithExpressionNamedElement,
                                    public virtual NQExpressionControl,
                                    public NQNamedControlElement {
public:
    NQ_OBJECT_CLASS(NQWorkWithControlExpression)

    NQExpressionType expressionType() const override { return NQExpressionType::Control; }
    std::string expressionControlName() const override { return elementName(); }
    std::string controlName() const override { return elementName(); }

    // The control name alone.
    std::string description() const override { return elementName(); }
};
