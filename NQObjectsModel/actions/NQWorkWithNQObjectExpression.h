#pragma once

#include "NQObjectsModel/actions/NQExpressionNQObject.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionWithParameters.h"

#include <string>

// A knowledge-base object (kind 14): "@exprValue" is an object reference (an
// object-type identifier, a separator and the name), with parameters.
class NQWorkWithNQObjectExpression : public NQWorkWithExpressionWithParameters,
                                     public virtual NQExpressionNQObject {
public:
    NQ_OBJECT_CLASS(NQWorkWithNQObjectExpression)

    static constexpr NQExpressionType kind = NQExpressionType::NQObject;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionObjectName() const override { return _objectName; }
    std::string expressionElementName() const override { return _objectName; }
    NQObjectType expressionObjectType() const override { return _objectType; }

    // The reference, then the parameters and the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The name and the parameters' descriptions in parentheses.
    std::string description() const override;

    // The base's keys, "expObjName.nq" (required, not empty) and
    // "expObjType.nq" (a code from 0 to 255; anything else gives no object).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _objectName;
    NQObjectType _objectType = NQObjectType::None;
};
