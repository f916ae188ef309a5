/*
 * Registers the variable-bound range field for archiving; its behaviour comes from its bases.
 */
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldVariableRange.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilterAdvancedFieldVariableRange)
