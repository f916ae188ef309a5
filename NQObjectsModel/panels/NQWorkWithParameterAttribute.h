#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithParameter.h"

// A parameter bound to the knowledge-base attribute of its name (found
// whatever its case).
class NQWorkWithParameterAttribute : public NQAttributeBoundField<NQWorkWithParameter> {
public:
    NQ_OBJECT_CLASS(NQWorkWithParameterAttribute)

    using NQAttributeBoundField::NQAttributeBoundField;

    uint8_t type() const override { return 0; }
};
