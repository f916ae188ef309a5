#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchField.h"

// A search field on a panel variable: made with the variable's typed
// information and the field's description.
class NQWorkWithFilterSearchFieldVariable : public NQVariableBoundField<NQWorkWithFilterSearchField> {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterSearchFieldVariable)

    using NQVariableBoundField::NQVariableBoundField;
};
