#pragma once

#include "NQObjectsModel/actions/NQExpressionWithRootTargetResolver.h"

#include <optional>
#include <string>

// A node that can also say the path from its root target to the value it
// stands for (a member path inside a structured variable, "Item()").
class NQExpressionWithFieldSpecifierResolver : public virtual NQExpressionWithRootTargetResolver {
public:
    // True, with the specifier (which may be none) in the out-parameter (when
    // given), when the path does not depend on the data the node is evaluated with.
    virtual bool
    expressionTryResolveInvariantFieldSpecifier(std::optional<std::string>* fieldSpecifier) const = 0;
};
