/*
 * Registers the logic operation node for decoding and as an expression kind.
 */
#include "NQObjectsModel/actions/NQWorkWithLogicExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLogicExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithLogicExpression)
