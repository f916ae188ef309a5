#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <cstdint>

// The fixed width and height of an element, in whole points, resolved with
// the default resolver; 0 when nothing sets them.
class NQStyleClassWithDimensions : public virtual NQStyleClassWithResolver {
public:
    uint64_t width() const;
    uint64_t height() const;
};
