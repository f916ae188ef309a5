#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldRange.h"

// An advanced-filter field of kind Range on the knowledge-base attribute of its name.
class NQWorkWithFilterAdvancedFieldAttributeRange
    : public NQAttributeBoundField<NQWorkWithFilterAdvancedFieldRange> {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedFieldAttributeRange)

    using NQAttributeBoundField::NQAttributeBoundField;
};
