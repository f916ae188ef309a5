#pragma once

#include "NQObjectsModel/actions/NQExpressionConstant.h"

#include <string>

// A string literal, which may be a text to translate.
class NQExpressionString : public virtual NQExpressionConstant {
public:
    // The text as read, never translated.
    virtual std::string expressionConstantValueString() const = 0;
    virtual bool expressionTranslatable() const = 0;
};
