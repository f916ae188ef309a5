#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

#include <optional>
#include <string>

// One field of a list's order, as the host reads it.
class NQEntityListOrderField : public virtual NQEntityDataFieldDescriptor {
public:
    // In the current language.
    virtual std::optional<std::string> entityListOrderFieldDescription() const = 0;
    virtual bool entityListOrderAscending() const = 0;
};
