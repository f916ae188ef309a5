#include "NQObjectsModel/actions/NQWorkWithLogicExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLogicExpression)
