#include "NQObjectsModel/styles/NQStyleClassWithMotionEffectHelper.h"

#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

using Helper = NQStyleClassWithMotionEffectHelper;

constexpr auto floatToken = &NQStyleTokenTextParsedBy<NQThemeHelper::floatNumberFromValue>;

constexpr NQStylePropertyRow motionEffectRows[] = {
    {NQStyleClassPropertyNameMotionEffectMaxHorizontalOffset, "qvmotion_max_horizontal",
     &Helper::loadFloatProperty, floatToken},
    {NQStyleClassPropertyNameMotionEffectMaxVerticalOffset, "qvmotion_max_vertical",
     &Helper::loadFloatProperty, floatToken},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithMotionEffectHelper)

const NQStyleClassWithMotionEffectHelper& NQStyleClassWithMotionEffectHelper::shared() {
    static const NQStyleClassWithMotionEffectHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithMotionEffectHelper::rows() const {
    return motionEffectRows;
}

double NQStyleClassWithMotionEffectHelper::motionEffectMaxVerticalOffsetFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return numberProperty(NQStyleClassPropertyNameMotionEffectMaxVerticalOffset, styleClass, resolver)
        .value_or(0);
}

double NQStyleClassWithMotionEffectHelper::motionEffectMaxHorizontalOffsetFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return numberProperty(NQStyleClassPropertyNameMotionEffectMaxHorizontalOffset, styleClass, resolver)
        .value_or(0);
}

std::shared_ptr<NQStyleClassWithMotionEffect>
NQStyleClassWithMotionEffectHelper::styleClassWithMotionEffectFrom(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithMotionEffect, NQStyleClassWithMotionEffectWrapper>(
        styleClass, resolver);
}
