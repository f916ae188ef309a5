#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilterSearchFieldVariable)
