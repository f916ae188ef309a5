/*
 * Registers the style class expression with the coding and expression-kind registries, and
 * supplies its fixed label.
 */
#include "NQObjectsModel/actions/NQWorkWithStyleClassExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithStyleClassExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithStyleClassExpression)

std::string_view NQWorkWithStyleClassExpression::descriptionLabel() const {
    return "Style Class";
}
