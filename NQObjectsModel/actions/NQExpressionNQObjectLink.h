#pragma once

#include "NQObjectsModel/actions/NQExpressionNQObject.h"

// A link to a knowledge-base object.
class NQExpressionNQObjectLink : public virtual NQExpressionNQObject {};
