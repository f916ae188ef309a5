#pragma once

#include "NQObjectsModel/actions/NQExpressionType.h"

#include <memory>

class NQEntityDataFieldInfo;

// A node of an expression tree, as the host reads it. Nodes are model objects
// (NQWorkWithExpression and its kinds) that do not change once read.
class NQExpression {
public:
    virtual ~NQExpression() = default;

    virtual NQExpressionType expressionType() const = 0;
    // The typed view of the node's value, or none when nothing says its type.
    virtual std::shared_ptr<NQEntityDataFieldInfo> expressionDataFieldInfo() const = 0;
};
