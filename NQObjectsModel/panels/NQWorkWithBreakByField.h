#pragma once

#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/panels/NQEntityListBreakByField.h"
#include "NQObjectsModel/panels/NQNamedFieldDescriptor.h"

class NQWorkWithBreakByField;

// One field a list is broken into groups on, bound to an attribute or a
// variable (the subclasses).
class NQWorkWithBreakByField : public NQNamedFieldDescriptor<NQWorkWithBreakByField, NQNamedElement>,
                               public NQEntityListBreakByField {
public:
    NQ_OBJECT_CLASS(NQWorkWithBreakByField)

    using NQNamedFieldDescriptor::NQNamedFieldDescriptor;

    // No object without a name.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;
};
