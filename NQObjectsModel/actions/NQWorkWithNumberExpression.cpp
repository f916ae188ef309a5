/*
 * Registers the number literal and hands the text of its metadata to the constant parser. A text
 * that is present but not numeric ends in the parser's own empty answer.
 */
#include "NQObjectsModel/actions/NQWorkWithNumberExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithNumberExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithNumberExpression)

std::optional<NQValue> NQWorkWithNumberExpression::constantValueFromMetadata(const NQValue& element) {
    auto text = element["@exprValue"].asString();
    return text ? NQEntityHelper::numberValueFromNQConstant(*text) : std::nullopt;
}
