#pragma once

#include "NQFoundation/enums/NQDataType.h"
#include "NQObjectsModel/actions/NQExpressionProperty.h"
#include "NQObjectsModel/actions/NQExpressionWithFieldSpecifierResolver.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionNamedElement.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A property of another node, its target (kind 2): "@propName" and "target".
// Over a structured variable, a chain of properties names a member path,
// which gives the node the member's field information.
class NQWorkWithPropertyExpression : public NQWorkWithExpressionNamedElement,
                                     public virtual NQExpressionProperty,
                                     public virtual NQExpressionWithFieldSpecifierResolver {
public:
    NQ_OBJECT_CLASS(NQWorkWithPropertyExpression)

    static constexpr NQExpressionType kind = NQExpressionType::Property;
    NQExpressionType expressionType() const override { return kind; }
    std::string expressionPropertyName() const override { return elementName(); }
    std::shared_ptr<NQExpression> expressionTargetExpression() const override { return _target; }
    std::string_view elementNameMetadataKey() const override;

    // An attribute, variable or control target is the root; else the target's own root, when it has one.
    bool expressionTryResolveRootTargetExpression(std::shared_ptr<NQExpression>* rootTarget) const override;
    // Over a structured variable, the property name; over a node that
    // resolves a specifier, that specifier, ".", and the property name (none
    // when the target's is none); else no answer.
    bool
    expressionTryResolveInvariantFieldSpecifier(std::optional<std::string>* fieldSpecifier) const override;
    // The base's answer (the member path, else the declared data type); else
    // a typed information named after the property for the built-in names.
    std::shared_ptr<NQEntityDataFieldInfo> expressionDataFieldInfo() const override;
    // The data type of a built-in property name ("count", "errcode", "eof",
    // ...), compared exactly; none for any other name.
    static std::optional<NQDataType> invariantFieldSpecifierDataType(std::string_view propertyName);

    // The target, then the name under "@propName", then the base's reader.
    std::optional<NQError> readMetadata(NQReadContext& context, const NQValue& element) override;

    // The target's description, "." and the property name.
    std::string description() const override;

    // The base's keys and "target.nq", which is required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQExpression> _target;
};
