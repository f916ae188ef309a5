#pragma once

#include "NQObjectsModel/actions/NQExpressionNamedElement.h"

#include <string>

// An image of the application.
class NQExpressionImage : public virtual NQExpressionNamedElement {
public:
    virtual std::string expressionImageName() const = 0;
};
