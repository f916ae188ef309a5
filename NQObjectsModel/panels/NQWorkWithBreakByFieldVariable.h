#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByField.h"

// A break-by field on a panel variable: made with the variable's typed information.
class NQWorkWithBreakByFieldVariable : public NQVariableBoundField<NQWorkWithBreakByField> {
public:
    NQ_OBJECT_CLASS(NQWorkWithBreakByFieldVariable)

    using NQVariableBoundField::NQVariableBoundField;
};
