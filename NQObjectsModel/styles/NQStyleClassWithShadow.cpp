#include "NQObjectsModel/styles/NQStyleClassWithShadow.h"

#include "NQObjectsModel/styles/NQStyleClassWithShadowHelper.h"

namespace {

using Helper = NQStyleClassWithShadowHelper;

} // namespace

NQSize NQStyleClassWithShadow::shadowOffset() const {
    return Helper::shadowOffsetFromStyleClass(styleClass(), propertyDefaultResolver());
}

std::optional<NQColor> NQStyleClassWithShadow::shadowColor() const {
    return Helper::shadowColorFromStyleClass(styleClass(), propertyDefaultResolver());
}

double NQStyleClassWithShadow::shadowOpacity() const {
    return Helper::shadowOpacityFromStyleClass(styleClass(), propertyDefaultResolver());
}

double NQStyleClassWithShadow::shadowRadius() const {
    return Helper::shadowRadiusFromStyleClass(styleClass(), propertyDefaultResolver());
}
