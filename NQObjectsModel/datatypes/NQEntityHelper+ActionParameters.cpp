/*
 * Finds the name of the field that an action parameter refers to, for a parameter that names a
 * field directly or through an expression. The parameter's declared type picks the branch, and a
 * checked cast then confirms the object's class before it is read. A null descriptor, another
 * type, or an object whose class does not match its declared type gives none.
 */
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

#include "NQObjectsModel/actions/NQActionParameterDescriptorExpression.h"
#include "NQObjectsModel/actions/NQActionParameterDescriptorField.h"
#include "NQObjectsModel/actions/NQExpressionWithFieldDescriptor.h"

std::optional<std::string> NQEntityHelper::entityDataFieldNameFromActionParameterDescriptor(
    const std::shared_ptr<NQActionParameterDescriptor>& descriptor) {
    if (!descriptor) {
        return std::nullopt;
    }
    switch (descriptor->actionParameterType()) {
    case NQActionParameterType::Attribute:
    case NQActionParameterType::Variable:
        if (auto field = std::dynamic_pointer_cast<NQActionParameterDescriptorField>(descriptor)) {
            return field->actionParameterFieldName();
        }
        return std::nullopt;
    case NQActionParameterType::Expression: {
        auto parameter = std::dynamic_pointer_cast<NQActionParameterDescriptorExpression>(descriptor);
        // A null expression casts to null too, so one test below covers a missing parameter, a
        // missing expression and one of another class.
        auto expression = parameter ? std::dynamic_pointer_cast<NQExpressionWithFieldDescriptor>(
                                          parameter->actionParameterExpression())
                                    : nullptr;
        if (expression && (expression->expressionType() == NQExpressionType::Attribute ||
                           expression->expressionType() == NQExpressionType::Variable)) {
            return expression->expressionFieldName();
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
