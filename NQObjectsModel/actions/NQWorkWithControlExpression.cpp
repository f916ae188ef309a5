/*
 * Registers the control node class for archive decoding and for the expression factory.
 */
#include "NQObjectsModel/actions/NQWorkWithControlExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithControlExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithControlExpression)
