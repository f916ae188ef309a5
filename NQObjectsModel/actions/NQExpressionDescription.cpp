/*
 * Describes an expression by casting it to NQObject; a null pointer and a node that is no NQObject
 * both give "(null)".
 */
#include "NQObjectsModel/actions/NQExpressionDescription.h"

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/actions/NQExpression.h"

std::string NQExpressionDescription(const std::shared_ptr<NQExpression>& expression) {
    auto object = std::dynamic_pointer_cast<const NQObject>(expression);
    return object ? object->description() : "(null)";
}
