#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"

#include <string>

// A domain of the knowledge base.
class NQExpressionDomain : public virtual NQExpressionNamedElement {
public:
    virtual std::string expressionDomainName() const = 0;
};
