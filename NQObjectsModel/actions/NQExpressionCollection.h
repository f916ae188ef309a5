#pragma once

#include "NQObjectsModel/actions/NQExpressionWithParameters.h"

// A collection literal: its parameters are its items.
class NQExpressionCollection : public virtual NQExpressionWithParameters {};
