#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilterSearchFieldAttribute)
