/*
 * Registers the attribute node and supplies its field name and lookup text.
 */
#include "NQObjectsModel/actions/NQWorkWithAttributeExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithAttributeExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithAttributeExpression)

NQWorkWithExpressionWithFieldDescriptor::FieldNameAndValueExpression
NQWorkWithAttributeExpression::fieldNameAndValueExpression(const std::string& elementValue) const {
    // Both parts are the unsplit text: "Item.Name" gives "Item.Name" twice.
    return {elementValue, elementValue};
}
