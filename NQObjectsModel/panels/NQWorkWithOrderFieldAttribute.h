#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithOrderField.h"

// An order field on the knowledge-base attribute of its name.
class NQWorkWithOrderFieldAttribute : public NQAttributeBoundField<NQWorkWithOrderField> {
public:
    NQ_OBJECT_CLASS(NQWorkWithOrderFieldAttribute)

    using NQAttributeBoundField::NQAttributeBoundField;
};
