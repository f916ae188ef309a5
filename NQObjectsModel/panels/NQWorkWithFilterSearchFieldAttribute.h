#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchField.h"

// A search field on the knowledge-base attribute of its name.
class NQWorkWithFilterSearchFieldAttribute : public NQAttributeBoundField<NQWorkWithFilterSearchField> {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterSearchFieldAttribute)

    using NQAttributeBoundField::NQAttributeBoundField;
};
