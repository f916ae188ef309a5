#pragma once

#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/actions/NQExpressionFunction.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionWithParameters.h"

#include <optional>
#include <string>
#include <string_view>

// A call of a function (kind 0): "@funcName", kept in lower case, and its parameters.
class NQWorkWithFunctionExpression : public NQWorkWithExpressionWithParameters,
                                     public virtual NQExpressionFunction {
public:
    NQ_OBJECT_CLASS(NQWorkWithFunctionExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Function;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionFunctionName() const override { return _functionName; }
    std::string expressionElementName() const override { return _functionName; }

    // The declared data type's; else a typed information named after the
    // function for the functions whose result type is known.
    std::shared_ptr<NQEntityDataFieldInfo> expressionDataFieldInfo() const override;
    // The result type of a lower-case function name ("now", "len", "str",
    // ...), compared exactly; none for any other name.
    static std::optional<NQDataType> functionResultDataType(std::string_view functionName);

    // The name, then the parameters and the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The name and the parameters in parentheses.
    std::string description() const override;

    // The base's keys and "FuncNameKey.nq", which is required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::string _functionName;
};
