/*
 * Lets callers read a constant's value; virtual inheritance keeps a single descriptor base in
 * implementing classes.
 */
#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/actions/NQActionParameterDescriptor.h"

// A typed constant.
class NQActionParameterDescriptorConstant : public virtual NQActionParameterDescriptor {
public:
    virtual NQValue actionParameterConstantValue() const = 0;
};
