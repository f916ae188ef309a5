#pragma once

#include "NQObjectsModel/actions/NQExpressionDataType.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <string>

// A data type, by name (kind 12): "@exprValue", kept in lower case.
class NQWorkWithDataTypeExpression : public NQWorkWithExpression, public virtual NQExpressionDataType {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataTypeExpression)

    static constexpr NQExpressionType kind = NQExpressionType::DataType;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionDataTypeName() const override { return _dataTypeName; }

    // The name, which must not be empty, then the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The name.
    std::string description() const override { return _dataTypeName; }

    // The base's keys and "expDataTypeName.nq", which is required and not empty.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _dataTypeName;
};
