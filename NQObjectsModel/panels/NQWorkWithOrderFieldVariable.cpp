/*
 * Registers the variable-bound order field with the archive's coding classes.
 */
#include "NQObjectsModel/panels/NQWorkWithOrderFieldVariable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithOrderFieldVariable)
