/*
 * Registers the unsupported action for archiving; it adds no fields of its own.
 */
#include "NQObjectsModel/actions/NQActionUnsupportedDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQActionUnsupportedDescriptor)
