#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

#include <optional>
#include <string>

// One field a list's search looks in, as the host reads it.
class NQEntityListFilterSearchField : public virtual NQEntityDataFieldDescriptor {
public:
    // In the current language.
    virtual std::optional<std::string> entityListFilterSearchFieldDescription() const = 0;
};
