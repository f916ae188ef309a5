/*
 * Describes a reference to a knowledge-base object by its name and type together, with parameters;
 * both accessors are pure virtual, so implementers must supply each one.
 */
#pragma once

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/actions/NQExpressionNamedElement.h"
#include "NQObjectsModel/actions/NQExpressionWithParameters.h"

#include <string>

// A knowledge-base object named by an object reference.
class NQExpressionNQObject : public virtual NQExpressionNamedElement,
                             public virtual NQExpressionWithParameters {
public:
    virtual std::string expressionObjectName() const = 0;
    virtual NQObjectType expressionObjectType() const = 0;
};
