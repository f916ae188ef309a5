#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByField.h"

// A break-by field on the knowledge-base attribute of its name.
class NQWorkWithBreakByFieldAttribute : public NQAttributeBoundField<NQWorkWithBreakByField> {
public:
    NQ_OBJECT_CLASS(NQWorkWithBreakByFieldAttribute)

    using NQAttributeBoundField::NQAttributeBoundField;
};
