#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQEntityListFilterAdvancedField.h"

// An advanced-filter field filtered by a range.
class NQEntityListFilterAdvancedFieldRange : public virtual NQEntityListFilterAdvancedField {
public:
    // The range the filter starts with; absent for no bound.
    virtual NQValue entityListFilterAdvancedFieldDefaultFromValue() const = 0;
    virtual NQValue entityListFilterAdvancedFieldDefaultToValue() const = 0;
};
