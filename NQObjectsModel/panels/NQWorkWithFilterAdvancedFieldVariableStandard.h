#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldStandard.h"

// An advanced-filter field of kind Standard on a panel variable: made with the variable's typed information,
// then the arguments of its kind.
class NQWorkWithFilterAdvancedFieldVariableStandard
    : public NQVariableBoundField<NQWorkWithFilterAdvancedFieldStandard> {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedFieldVariableStandard)

    using NQVariableBoundField::NQVariableBoundField;
};
