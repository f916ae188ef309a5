#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

// A field that is a variable: its type is Variable.
class NQEntityDataFieldVariableDescriptor : public virtual NQEntityDataFieldDescriptor {};
