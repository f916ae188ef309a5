#include "NQObjectsModel/actions/NQWorkWithStyleClassExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithStyleClassExpression)

std::string_view NQWorkWithStyleClassExpression::descriptionLabel() const {
    return "Style Class";
}
