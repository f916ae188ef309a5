#include "NQObjectsModel/actions/NQWorkWithImageExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithImageExpression)

std::string_view NQWorkWithImageExpression::descriptionLabel() const {
    return "Image";
}
