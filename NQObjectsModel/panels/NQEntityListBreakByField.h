#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

// One field a list is broken into groups on, as the host reads it.
class NQEntityListBreakByField : public virtual NQEntityDataFieldDescriptor {};
