#include "NQObjectsModel/actions/NQWorkWithArithmeticExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithArithmeticExpression)
