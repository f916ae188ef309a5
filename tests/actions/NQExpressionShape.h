#pragma once

#include "NQObjectsModel/actions/NQActionParameter.h"
#include "NQObjectsModel/actions/NQActionParameterConstant.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQActionParameterFieldBase.h"
#include "NQObjectsModel/actions/NQActionParameters.h"
#include "NQObjectsModel/actions/NQExpressionConstant.h"
#include "NQObjectsModel/actions/NQExpressionConstructor.h"
#include "NQObjectsModel/actions/NQExpressionDataType.h"
#include "NQObjectsModel/actions/NQExpressionNamedElement.h"
#include "NQObjectsModel/actions/NQExpressionOperation.h"
#include "NQObjectsModel/actions/NQExpressionWithParameters.h"
#include "NQObjectsModel/actions/NQExpressionWithTargetExpression.h"
#include "NQObjectsModel/actions/NQWorkWithExpression.h"

#include <memory>
#include <string>
#include <vector>

namespace nqtest {

std::string expressionShape(const std::shared_ptr<NQExpression>& node);

// A parameter as the shape of a tree shows it.
inline std::string parameterShape(const NQActionParameter& parameter) {
    std::string text;
    switch (parameter.actionParameterType()) {
    case NQActionParameterType::Expression:
        text = expressionShape(
            dynamic_cast<const NQActionParameterExpression&>(parameter).actionParameterExpression());
        break;
    case NQActionParameterType::Constant:
        text = "const " +
               dynamic_cast<const NQActionParameterConstant&>(parameter).constantValue().value.description();
        break;
    case NQActionParameterType::Attribute:
        text =
            "attr " + dynamic_cast<const NQActionParameterFieldBase&>(parameter).actionParameterFieldName();
        break;
    default:
        text = "var " + dynamic_cast<const NQActionParameterFieldBase&>(parameter).actionParameterFieldName();
        break;
    }
    auto name = parameter.actionParameterCalledTargetParameterName();
    return name ? *name + "=" + text : text;
}

// One line that says what a tree is: each node's kind code, declared data
// type, name (or operator, value, data type name) and children, recursively:
// "1<SDT/Customer> Item(9 Customers, const 1)".
inline std::string expressionShape(const std::shared_ptr<NQExpression>& node) {
    if (!node) {
        return "(none)";
    }
    std::string text = std::to_string(static_cast<unsigned>(node->expressionType()));
    if (auto base = std::dynamic_pointer_cast<NQWorkWithExpression>(node);
        base && base->expressionDataType()) {
        text += "<" + base->expressionDataType()->description() + ">";
    }
    if (auto named = std::dynamic_pointer_cast<NQExpressionNamedElement>(node)) {
        text += " " + named->expressionElementName();
    } else if (auto operation = std::dynamic_pointer_cast<NQExpressionOperation>(node)) {
        text += " " + operation->expressionOperator();
    } else if (auto constant = std::dynamic_pointer_cast<NQExpressionConstant>(node)) {
        text += " " + constant->expressionConstantValue().description();
    } else if (auto dataType = std::dynamic_pointer_cast<NQExpressionDataType>(node)) {
        text += " " + dataType->expressionDataTypeName();
    }
    std::vector<std::string> children;
    if (auto targeted = std::dynamic_pointer_cast<NQExpressionWithTargetExpression>(node)) {
        children.push_back(expressionShape(targeted->expressionTargetExpression()));
    }
    if (auto operation = std::dynamic_pointer_cast<NQExpressionOperation>(node)) {
        if (auto left = operation->expressionLeftTargetExpression()) {
            children.push_back(expressionShape(left));
        }
        children.push_back(expressionShape(operation->expressionRightTargetExpression()));
    }
    if (auto withParameters = std::dynamic_pointer_cast<NQExpressionWithParameters>(node)) {
        if (auto parameters =
                std::dynamic_pointer_cast<NQActionParameters>(withParameters->expressionParameters())) {
            for (const auto& parameter : parameters->parameters()) {
                children.push_back(parameterShape(*parameter));
            }
        }
    }
    if (!children.empty()) {
        text += "(";
        for (std::size_t index = 0; index < children.size(); ++index) {
            text += (index ? ", " : "") + children[index];
        }
        text += ")";
    }
    return text;
}

} // namespace nqtest
