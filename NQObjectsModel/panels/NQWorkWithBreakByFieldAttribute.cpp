/*
 * Registers the attribute-bound break-by field for decoding from archives.
 */
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithBreakByFieldAttribute)
