#pragma once

#include "NQObjectsModel/panels/NQAttributeBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldStandard.h"

// An advanced-filter field of kind Standard on the knowledge-base attribute of its name.
class NQWorkWithFilterAdvancedFieldAttributeStandard
    : public NQAttributeBoundField<NQWorkWithFilterAdvancedFieldStandard> {
public:
    NQ_OBJECT_CLASS(NQWorkWithFilterAdvancedFieldAttributeStandard)

    using NQAttributeBoundField::NQAttributeBoundField;
};
