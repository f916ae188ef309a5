/*
 * Registers the object link node for decoding and as an expression kind.
 */
#include "NQObjectsModel/actions/NQWorkWithNQObjectLinkExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithNQObjectLinkExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithNQObjectLinkExpression)
