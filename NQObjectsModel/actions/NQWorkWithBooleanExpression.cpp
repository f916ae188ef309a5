#include "NQObjectsModel/actions/NQWorkWithBooleanExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithBooleanExpression)

std::optional<NQValue> NQWorkWithBooleanExpression::constantValueFromMetadata(const NQValue& element) {
    return NQValue::boolean(NQUtilities::boolFromValue(element["@exprValue"]));
}
