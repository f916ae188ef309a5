/*
 * Registers the attribute-bound parameter class for use in keyed archives.
 */
#include "NQObjectsModel/panels/NQWorkWithParameterAttribute.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithParameterAttribute)
