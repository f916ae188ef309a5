#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithOrderField.h"

// An order field on a panel variable: made with the variable's typed information, the description and the
// direction.
class NQWorkWithOrderFieldVariable : public NQVariableBoundField<NQWorkWithOrderField> {
public:
    NQ_OBJECT_CLASS(NQWorkWithOrderFieldVariable)

    using NQVariableBoundField::NQVariableBoundField;
};
