#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

// How far, in points, an element may shift when the device is tilted,
// resolved with the default resolver; 0 when nothing sets it.
class NQStyleClassWithMotionEffect : public virtual NQStyleClassWithResolver {
public:
    double motionEffectMaxVerticalOffset() const;
    double motionEffectMaxHorizontalOffset() const;
};
