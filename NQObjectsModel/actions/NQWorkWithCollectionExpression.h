#pragma once

#include "NQObjectsModel/actions/NQExpressionCollection.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionWithParameters.h"

// A collection literal (kind 17): its items, under "parameter" (one element
// or an array), are expression trees, held as expression parameters. Its
// declared data type is always a collection: "@exprDataType", else that of
// its first item as a collection.
class NQWorkWithCollectionExpression : public NQWorkWithExpressionWithParameters,
                                       public virtual NQExpressionCollection {
public:
    NQ_OBJECT_CLASS(NQWorkWithCollectionExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Collection;
    NQExpressionType expressionType() const override { return kind; }

    // The items in order, each read by the factory; an empty array gives an
    // empty list, no "parameter" fails.
    NQResult<std::shared_ptr<NQActionParameters>> parseExpressionParameters(NQReadContext& context,
                                                                            const NQValue& element) override;
    // The items and the base's reader; fails unless the declared data type is a collection.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;
};
