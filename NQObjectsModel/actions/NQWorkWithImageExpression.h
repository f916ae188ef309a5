/*
 * Declares a leaf node that reports the Image kind and answers with the element name held by its
 * named-element base, adding no state or reading step of its own.
 */
#pragma once

#include "NQObjectsModel/actions/NQExpressionImage.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

// An image of the application, by name (kind 15).
class NQWorkWithImageExpression : public NQWorkWithExpressionNamedElement, public virtual NQExpressionImage {
public:
    NQ_OBJECT_CLASS(NQWorkWithImageExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Image;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionImageName() const override { return elementName(); }
    // "Image".
    std::string_view descriptionLabel() const override;
};
