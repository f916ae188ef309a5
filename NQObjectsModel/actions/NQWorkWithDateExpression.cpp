/*
 * Turns the "@exprValue" text into a date value. A missing text and a text that is no date
 * constant both give none, which the inherited readMetadata reports as invalid metadata.
 */
#include "NQObjectsModel/actions/NQWorkWithDateExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDateExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithDateExpression)

std::optional<NQValue> NQWorkWithDateExpression::constantValueFromMetadata(const NQValue& element) {
    auto text = element["@exprValue"].asString();
    auto date = text ? NQEntityHelper::dateValueFromNQConstant(*text) : std::nullopt;
    return date ? std::optional(NQValue::date(*date)) : std::nullopt;
}
