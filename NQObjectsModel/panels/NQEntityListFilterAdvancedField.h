#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>

// One field of a list's advanced filter, as the host reads it.
class NQEntityListFilterAdvancedField : public virtual NQEntityDataFieldDescriptor {
public:
    // 0 for a field filtered by one value, 1 for a field filtered by a range.
    virtual uint8_t entityListFilterAdvancedFieldType() const = 0;
    // In the current language.
    virtual std::optional<std::string> entityListFilterAdvancedFieldDescription() const = 0;
};
