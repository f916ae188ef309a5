#include "NQObjectsModel/actions/NQActionParameter.h"

#include "NQFoundation/core/NQException.h"
#include "NQObjectsModel/actions/NQActionParameterAttribute.h"
#include "NQObjectsModel/actions/NQActionParameterConstant.h"
#include "NQObjectsModel/actions/NQActionParameterExpression.h"
#include "NQObjectsModel/actions/NQActionParameterVariable.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

namespace {

// The constant of a literal the classifier accepts, or of the empty text (the empty string).
std::shared_ptr<NQActionParameter> constantFromText(std::string_view text,
                                                    std::optional<std::string> calledTargetParameterName) {
    NQValue value;
    NQDataType dataType = NQDataType::Unknown;
    NQEntityHelper::parseValue(&value, &dataType, text);
    const bool translatable = dataType == NQDataType::LongVarChar && value.isString() &&
                              !value.stringView().empty() && !value.stringView().starts_with('!');
    return std::make_shared<NQActionParameterConstant>(std::move(calledTargetParameterName), std::move(value),
                                                       dataType, translatable);
}

// The text after the first ".", when something follows it.
std::optional<std::string> fieldSpecifierOf(std::string_view valueExpression) {
    const std::size_t dot = valueExpression.find('.');
    if (dot == std::string_view::npos || dot + 1 == valueExpression.size()) {
        return std::nullopt;
    }
    return std::string(valueExpression.substr(dot + 1));
}

} // namespace

NQActionParameterType
NQActionParameter::actionParameterTypeFromValueExpression(std::optional<std::string_view> valueExpression) {
    if (!valueExpression || valueExpression->empty()) {
        return NQActionParameterType::None;
    }
    if (valueExpression->starts_with('&')) {
        return NQActionParameterType::Variable;
    }
    if (NQEntityHelper::parseValue(nullptr, nullptr, *valueExpression)) {
        return NQActionParameterType::Constant;
    }
    return NQActionParameterType::Attribute;
}

std::optional<NQActionParameterType> NQActionParameter::actionParameterTypeFromValueExpressionIfAny(
    std::optional<std::string_view> valueExpression) {
    const NQActionParameterType type = actionParameterTypeFromValueExpression(valueExpression);
    return type == NQActionParameterType::None ? std::nullopt : std::optional(type);
}

std::shared_ptr<NQActionParameter> NQActionParameter::actionParameterValueExpression(
    std::string_view valueExpression, const std::shared_ptr<NQEntityDataFieldDescriptor>& fieldDescriptor,
    std::optional<std::string> calledTargetParameterName) {
    switch (actionParameterTypeFromValueExpression(valueExpression)) {
    case NQActionParameterType::None:
        return fieldDescriptor ? nullptr
                               : constantFromText(valueExpression, std::move(calledTargetParameterName));
    case NQActionParameterType::Variable:
        if (!fieldDescriptor) {
            return nullptr;
        }
        return std::make_shared<NQActionParameterVariable>(
            std::move(calledTargetParameterName), fieldDescriptor->entityDataFieldName(), fieldDescriptor,
            fieldSpecifierOf(valueExpression));
    case NQActionParameterType::Constant:
        return constantFromText(valueExpression, std::move(calledTargetParameterName));
    default:
        break;
    }
    if (std::dynamic_pointer_cast<NQEntityDataFieldAttributeDescriptor>(fieldDescriptor)) {
        return std::make_shared<NQActionParameterAttribute>(
            std::move(calledTargetParameterName), fieldDescriptor->entityDataFieldName(), fieldDescriptor);
    }
    return std::make_shared<NQActionParameterAttribute>(std::move(calledTargetParameterName),
                                                        std::string(valueExpression), nullptr);
}

std::shared_ptr<NQActionParameter> NQActionParameter::actionParameterWithFieldDescriptor(
    const std::shared_ptr<NQEntityDataFieldDescriptor>& fieldDescriptor,
    std::optional<std::string> fieldSpecifier, std::optional<std::string> calledTargetParameterName) {
    if (!fieldDescriptor) {
        return nullptr;
    }
    switch (fieldDescriptor->entityDataFieldType()) {
    case NQEntityDataFieldType::Attribute:
        if (!std::dynamic_pointer_cast<NQEntityDataFieldAttributeDescriptor>(fieldDescriptor)) {
            return nullptr;
        }
        return std::make_shared<NQActionParameterAttribute>(
            std::move(calledTargetParameterName), fieldDescriptor->entityDataFieldName(), fieldDescriptor);
    case NQEntityDataFieldType::Variable:
        return std::make_shared<NQActionParameterVariable>(std::move(calledTargetParameterName),
                                                           fieldDescriptor->entityDataFieldName(),
                                                           fieldDescriptor, std::move(fieldSpecifier));
    case NQEntityDataFieldType::SubLevel:
        break;
    }
    throw NQException::invalidArgument("Action parameter could not be of sublevel type.");
}

std::shared_ptr<NQActionParameterExpression>
NQActionParameter::actionParameterWithExpression(std::shared_ptr<NQExpression> expression,
                                                 std::optional<std::string> calledTargetParameterName) {
    if (!expression) {
        return nullptr;
    }
    return std::make_shared<NQActionParameterExpression>(std::move(calledTargetParameterName),
                                                         std::move(expression));
}

std::shared_ptr<NQActionParameterConstant> NQActionParameter::actionParameterVarcharWithConstantValue(
    std::string value, bool translatable, std::optional<std::string> calledTargetParameterName) {
    return std::make_shared<NQActionParameterConstant>(
        std::move(calledTargetParameterName), NQValue::string(value), NQDataType::LongVarChar, translatable);
}
