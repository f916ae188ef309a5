/*
 * Registers the variable expression and splits its metadata text into a field name and a value
 * expression, so both spellings of a variable lead to the same pair.
 */
#include "NQObjectsModel/actions/NQWorkWithVariableExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithVariableExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithVariableExpression)

NQWorkWithExpressionWithFieldDescriptor::FieldNameAndValueExpression
NQWorkWithVariableExpression::fieldNameAndValueExpression(const std::string& elementValue) const {
    if (!elementValue.starts_with('&')) {
        // "Total" gives {"Total", "&Total"}, the same as "&Total" does below.
        return {elementValue, "&" + elementValue};
    }
    if (elementValue.size() == 1) {
        return {};
    }
    return {elementValue.substr(1), elementValue};
}
