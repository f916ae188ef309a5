#include "NQObjectsModel/actions/NQWorkWithAttributeExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithAttributeExpression)

NQWorkWithExpressionWithFieldDescriptor::FieldNameAndValueExpression
NQWorkWithAttributeExpression::fieldNameAndValueExpression(const std::string& elementValue) const {
    return {elementValue, elementValue};
}
