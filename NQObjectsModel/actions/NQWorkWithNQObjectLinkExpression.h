#pragma once

#include "NQObjectsModel/actions/NQExpressionNQObjectLink.h"
#include "NQObjectsModel/actions/NQWorkWithNQObjectExpression.h"

// A link to a knowledge-base object (kind 18), read as an object reference is.
class NQWorkWithNQObjectLinkExpression : public NQWorkWithNQObjectExpression,
                                         public virtual NQExpressionNQObjectLink {
public:
    NQ_OBJECT_CLASS(NQWorkWithNQObjectLinkExpression)

    static constexpr NQExpressionType kind = NQExpressionType::NQObjectLink;
    NQExpressionType expressionType() const override { return kind; }
};
