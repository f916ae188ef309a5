#include "NQObjectsModel/styles/NQStyleClassWithScroll.h"

#include "NQObjectsModel/styles/NQStyleClassWithScrollHelper.h"

namespace {

using Helper = NQStyleClassWithScrollHelper;

} // namespace

NQScrollIndicatorsStyle NQStyleClassWithScroll::scrollIndicatorsStyle() const {
    return Helper::scrollIndicatorsStyleFromStyleClass(styleClass(), propertyDefaultResolver());
}

NQScrollIndicatorsVisibility NQStyleClassWithScroll::scrollIndicatorsVisibility() const {
    return Helper::scrollIndicatorsVisibilityFromStyleClass(styleClass(), propertyDefaultResolver());
}

NQScrollBouncingStyle NQStyleClassWithScroll::scrollBouncingStyle() const {
    return Helper::scrollBouncingStyleFromStyleClass(styleClass(), propertyDefaultResolver());
}
