/*
 * Registers the variable-bound break-by field with the coding registry for keyed archives.
 */
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithBreakByFieldVariable)
