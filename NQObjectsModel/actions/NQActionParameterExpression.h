#pragma once

#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterDescriptorExpression.h"

#include <memory>

// A parameter whose value is an expression tree.
class NQActionParameterExpression : public NQActionParameter,
                                    public virtual NQActionParameterDescriptorExpression {
public:
    NQ_OBJECT_CLASS(NQActionParameterExpression)

    // The empty object that an archive fills.
    NQActionParameterExpression() = default;
    NQActionParameterExpression(std::optional<std::string> calledTargetParameterName,
                                std::shared_ptr<NQExpression> expression);

    NQActionParameterType actionParameterType() const override { return NQActionParameterType::Expression; }
    // The expression's field information.
    std::shared_ptr<NQEntityDataFieldInfo> actionParameterFieldInfo() const override;
    std::shared_ptr<NQExpression> actionParameterExpression() const override { return _expression; }

    // The expression's.
    std::string description() const override;

    // The base's keys and "expression.nq", which is required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQExpression> _expression;
};
