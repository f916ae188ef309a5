/*
 * Registers the arithmetic node class for decoding from archives and for creation by the
 * expression factory.
 */
#include "NQObjectsModel/actions/NQWorkWithArithmeticExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithArithmeticExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithArithmeticExpression)
