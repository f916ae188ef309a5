#include "NQObjectsModel/actions/NQWorkWithNQObjectLinkExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithNQObjectLinkExpression)
