/*
 * Gives callers a parameter's expression tree as a shared pointer, on the same virtually inherited
 * descriptor base.
 */
#pragma once

#include "NQObjectsModel/actions/NQActionParameterDescriptor.h"

#include <memory>

class NQExpression;

// An expression tree.
class NQActionParameterDescriptorExpression : public virtual NQActionParameterDescriptor {
public:
    virtual std::shared_ptr<NQExpression> actionParameterExpression() const = 0;
};
