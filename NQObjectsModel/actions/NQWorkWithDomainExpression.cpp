#include "NQObjectsModel/actions/NQWorkWithDomainExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithDomainExpression)

std::string_view NQWorkWithDomainExpression::descriptionLabel() const {
    return "Domain";
}
