/*
 * Registers the Boolean literal node and reads its constant.
 */
#include "NQObjectsModel/actions/NQWorkWithBooleanExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithBooleanExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithBooleanExpression)

std::optional<NQValue> NQWorkWithBooleanExpression::constantValueFromMetadata(const NQValue& element) {
    // The result always holds a value, so a missing "@exprValue" becomes false and not an error.
    return NQValue::boolean(NQUtilities::boolFromValue(element["@exprValue"]));
}
