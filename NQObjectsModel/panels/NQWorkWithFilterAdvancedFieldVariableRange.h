#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldRange.h"

// An advanced-filter field of kind Range on a panel variable: made with the variable's typed information,
// then the arguments of its kind.
class NQWorkWithFilterAdvancedFieldVariableRange
    : public NQVariableBoundField<NQWorkWithFilterAdvancedFieldRange> {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedFieldVariableRange)

    using NQVariableBoundField::NQVariableBoundField;
};
