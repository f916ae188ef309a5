#pragma once

#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/actions/NQExpressionMethod.h"
#include "NQObjectsModel/actions/NQExpressionWithFieldSpecifierResolver.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionWithParameters.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A method called on another node, its target (kind 1): "@methName", kept
// as written, "target" and the parameters. "Item" over a structured or
// collection variable addresses one of its elements ("Item()").
class NQWorkWithMethodExpression : public NQWorkWithExpressionWithParameters,
                                   public virtual NQExpressionMethod,
                                   public virtual NQExpressionWithFieldSpecifierResolver {
public:
    NQ_OBJECT_CLASS(NQWorkWithMethodExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Method;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionMethodName() const override { return _methodName; }
    std::string expressionElementName() const override { return _methodName; }
    std::shared_ptr<NQExpression> expressionTargetExpression() const override { return _target; }

    // An attribute or variable target is the root, so is the control "Menu"
    // under "Item" (letter case aside); else the target's own root, when it
    // resolves a specifier.
    bool expressionTryResolveRootTargetExpression(std::shared_ptr<NQExpression>* rootTarget) const override;
    // "Item" (letter case aside) over a structured or collection variable:
    // "Item()". Any other method over a node that resolves a specifier: that
    // node's specifier, since the method acts on what its target stands for.
    // Else no answer.
    bool
    expressionTryResolveInvariantFieldSpecifier(std::optional<std::string>* fieldSpecifier) const override;
    // The base's answer (the resolved path, else the declared data type);
    // else a typed information named after the method for the methods whose
    // result type is known.
    std::shared_ptr<NQEntityDataFieldInfo> expressionDataFieldInfo() const override;
    // The result type of a method name, compared exactly (so only lower-case
    // names are known), given the target's data type when it has field
    // information; none for an unknown name, and for "fromstring" and
    // "fromjson" over a target without one.
    static std::optional<NQDataType> methodResultDataType(std::string_view methodName,
                                                          std::optional<NQDataType> targetDataType);

    // The name, the target, then the parameters and the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The target, ".", the name and the parameters in parentheses.
    std::string description() const override;

    // The base's keys, "methodnamekey.nq" and "targetket.nq", both required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool isItem() const;

    std::string _methodName;
    std::shared_ptr<NQExpression> _target;
};
