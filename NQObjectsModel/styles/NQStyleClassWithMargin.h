#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

// The outer spacing of an element, side by side, resolved with the default resolver.
class NQStyleClassWithMargin : public virtual NQStyleClassWithResolver {
public:
    _nqLayoutQuadDimension margin() const;
};
