#include "NQObjectsModel/actions/NQActionCompositeDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQActionCompositeDescriptor)
