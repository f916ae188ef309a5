#include "NQObjectsModel/actions/NQWorkWithNumberExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithNumberExpression)

std::optional<NQValue> NQWorkWithNumberExpression::constantValueFromMetadata(const NQValue& element) {
    auto text = element["@exprValue"].asString();
    return text ? NQEntityHelper::numberValueFromNQConstant(*text) : std::nullopt;
}
