/*
 * Adds a kind and a label to the named-element base and keeps no state of its own: the style class
 * name is simply the base's element name, so reading and archiving stay with the base.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionStyleClass.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

// A style class, by name (kind 19).
class NQWorkWithStyleClassExpression : public NQWorkWithExpressionNamedElement,
                                       public virtual NQExpressionStyleClass {
public:
    NQ_OBJECT_CLASS(NQWorkWithStyleClassExpression)

    static constexpr NQExpressionType kind = NQExpressionType::StyleClass;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionStyleClassName() const override { return elementName(); }
    // "Style Class".
    std::string_view descriptionLabel() const override;
};
