/*
 * Registers the cache-disabled policy with the coding registry for keyed archives.
 */
#include "NQObjectsModel/panels/NQWorkWithCachePropertiesCahceDisabled.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithCachePropertiesCahceDisabled)
