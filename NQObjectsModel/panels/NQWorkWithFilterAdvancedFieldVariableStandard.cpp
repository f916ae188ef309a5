/*
 * Registers the variable-bound standard field for archiving; its behaviour comes from its bases.
 */
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldVariableStandard.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilterAdvancedFieldVariableStandard)
