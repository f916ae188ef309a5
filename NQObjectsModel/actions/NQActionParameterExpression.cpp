/*
 * Presents an expression tree as a parameter, taking both its field information and its
 * description from the tree. The tree is shared with whoever else holds the pointer, not copied.
 */
#include "NQObjectsModel/actions/NQActionParameterExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/actions/NQExpressionDescription.h"

NQ_REGISTER_CODING_CLASS(NQActionParameterExpression)

namespace {

constexpr std::string_view expressionKey = "expression.nq";

} // namespace

NQActionParameterExpression::NQActionParameterExpression(std::optional<std::string> calledTargetParameterName,
                                                         std::shared_ptr<NQExpression> expression)
    : NQActionParameter(std::move(calledTargetParameterName)), _expression(std::move(expression)) {}

std::shared_ptr<NQEntityDataFieldInfo> NQActionParameterExpression::actionParameterFieldInfo() const {
    // The expression is null in an empty object until initWithCoder fills it, or when the
    // constructor was given null; there is then no field information.
    return _expression ? _expression->expressionDataFieldInfo() : nullptr;
}

std::string NQActionParameterExpression::description() const {
    return NQExpressionDescription(_expression);
}

void NQActionParameterExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionParameter::encodeWithCoder(coder);
    coder.encodeObject(coder.objectOf(_expression), expressionKey);
}

bool NQActionParameterExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionParameter::initWithCoder(coder)) {
        return false;
    }
    _expression = coder.decodeObjectOfClass<NQExpression>(expressionKey);
    // Without an expression the decoding fails, so an object read successfully from an archive has
    // a tree.
    return _expression != nullptr;
}
