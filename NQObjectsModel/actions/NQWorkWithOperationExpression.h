#pragma once

#include "NQObjectsModel/actions/NQExpressionOperation.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <memory>
#include <string>
#include <string_view>

// An operator applied to a right operand and, unless the operation is unary,
// a left one: "@operator" (kept in lower case), "right" and "left". Whether
// a left operand is read at all, and whether it may be left out, is the
// kind's to say from the operator.
class NQWorkWithOperationExpression : public NQWorkWithExpression, public virtual NQExpressionOperation {
public:
    NQ_OBJECT_CLASS(NQWorkWithOperationExpression)

    std::string expressionOperator() const override { return _operator; }
    bool isExpressionOperationUnary() const override { return _left == nullptr; }
    std::shared_ptr<NQExpression> expressionLeftTargetExpression() const override { return _left; }
    std::shared_ptr<NQExpression> expressionRightTargetExpression() const override { return _right; }

    // Given the lower-case operator: whether the operation may stand without a left operand.
    virtual bool operatorMayBeUnary(std::string_view op) const = 0;
    // Given the lower-case operator: whether a left operand is read at all.
    virtual bool operatorTakesLeftOperand(std::string_view op) const = 0;

    // The operator, the right operand, the left one as the operator says, then the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // "op(left,right)", or "op(right)" for a unary operation.
    std::string description() const override;

    // The base's keys, "operatorKey.nq" and "rightexprKey.nq" (both required)
    // and "leftexprKey.nq" (anything but an expression reads as no left
    // operand). Decoding gives no object when the operands do not agree with
    // the operator: a left operand it takes none of, or none where it must
    // have one.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _operator;
    std::shared_ptr<NQExpression> _left;
    std::shared_ptr<NQExpression> _right;
};
