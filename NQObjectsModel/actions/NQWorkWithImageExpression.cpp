/*
 * Registers the image node for decoding and as an expression kind, and supplies the label for its
 * description.
 */
#include "NQObjectsModel/actions/NQWorkWithImageExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithImageExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithImageExpression)

std::string_view NQWorkWithImageExpression::descriptionLabel() const {
    return "Image";
}
