#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

// The inner spacing of an element, side by side, resolved with the default resolver.
class NQStyleClassWithPadding : public virtual NQStyleClassWithResolver {
public:
    _nqLayoutQuadDimension padding() const;
};
