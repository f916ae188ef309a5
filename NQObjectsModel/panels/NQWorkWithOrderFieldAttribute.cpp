/*
 * Registers the attribute-bound order field with the archive's coding classes.
 */
#include "NQObjectsModel/panels/NQWorkWithOrderFieldAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithOrderFieldAttribute)
