#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/datatypes/NQDataElementsByName.h"

#include <memory>

class NQExpression;
class NQExpressionReadContext;
class NQValue;

// The one way to build an expression node: the element's "@exprType" keyword
// chooses the kind, whose reader builds the node and, through this factory
// again, its children, so that one call builds a whole tree.
class NQWorkWithExpressionFactory {
public:
    NQWorkWithExpressionFactory() = delete;

    // The tree of an expression element (a dictionary), with attribute and
    // variable names resolved against the data elements (none: no data
    // elements). Fails with "Invalid expression metadata" for no element, an
    // empty one, an "@exprType" that is missing, no string or no kind's
    // keyword, and a tree nested too deeply; the errors of the kinds' readers
    // pass unchanged.
    static NQResult<std::shared_ptr<NQExpression>>
    workWithExpressionFromMetadata(const NQValue& element, const NQDataElementsByName* dataElementsByName);
    // The same inside a tree being read: what the readers of nodes and of action parameters call.
    static NQResult<std::shared_ptr<NQExpression>> workWithExpression(const NQValue& element,
                                                                      NQExpressionReadContext& context);
};
