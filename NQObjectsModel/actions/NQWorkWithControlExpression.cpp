#include "NQObjectsModel/actions/NQWorkWithControlExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithControlExpression)
