#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQEntityListFilterAdvancedField.h"

// An advanced-filter field filtered by one value.
class NQEntityListFilterAdvancedFieldStandard : public virtual NQEntityListFilterAdvancedField {
public:
    // The value the filter starts with; absent for none.
    virtual NQValue entityListFilterAdvancedFieldDefaultValue() const = 0;
    // Whether the user may choose to filter by any value.
    virtual bool entityListFilterAdvancedFieldAllowAny() const = 0;
};
