/*
 * Supplies the word the inherited description() puts before the name: a domain called Color reads
 * "Domain: Color".
 */
#include "NQObjectsModel/actions/NQWorkWithDomainExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDomainExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithDomainExpression)

std::string_view NQWorkWithDomainExpression::descriptionLabel() const {
    return "Domain";
}
