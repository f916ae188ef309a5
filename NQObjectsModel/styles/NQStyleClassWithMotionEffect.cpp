#include "NQObjectsModel/styles/NQStyleClassWithMotionEffect.h"

#include "NQObjectsModel/styles/NQStyleClassWithMotionEffectHelper.h"

namespace {

using Helper = NQStyleClassWithMotionEffectHelper;

} // namespace

double NQStyleClassWithMotionEffect::motionEffectMaxVerticalOffset() const {
    return Helper::motionEffectMaxVerticalOffsetFromStyleClass(styleClass(), propertyDefaultResolver());
}

double NQStyleClassWithMotionEffect::motionEffectMaxHorizontalOffset() const {
    return Helper::motionEffectMaxHorizontalOffsetFromStyleClass(styleClass(), propertyDefaultResolver());
}
