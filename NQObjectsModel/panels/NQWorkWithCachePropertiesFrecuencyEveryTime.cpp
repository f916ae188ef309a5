/*
 * Registers the every-time policy with the coding registry for keyed archives.
 */
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesFrecuencyEveryTime.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithCachePropertiesFrecuencyEveryTime)
