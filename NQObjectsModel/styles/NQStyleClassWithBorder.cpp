/*
 * Answers the border getters by passing this object's style class to the matching static getter of
 * the border helper. The flag is turned into a resolver argument by propertyDefaultResolverIf, so
 * the helper needs no flag of its own.
 */
#include "NQObjectsModel/styles/NQStyleClassWithBorder.h"

#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"

namespace {

using Helper = NQStyleClassWithBorderHelper;

} // namespace

NQBordersRadius NQStyleClassWithBorder::bordersRadiusResolvingToDefaultValue(bool resolve) const {
    return Helper::bordersRadiusFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

double NQStyleClassWithBorder::borderRadiusResolvingToDefaultValue(bool resolve) const {
    return Helper::borderRadiusFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

// None covers two cases: no source gives a style, or the stored code is Unset, which the helper
// also reports as none.
std::optional<NQBorderStyleType>
NQStyleClassWithBorder::borderStyleResolvingToDefaultValue(bool resolve) const {
    return Helper::borderStyle(styleClass(), propertyDefaultResolverIf(resolve));
}

double NQStyleClassWithBorder::borderWidthResolvingToDefaultValue(bool resolve) const {
    return Helper::borderWidthFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQColor> NQStyleClassWithBorder::borderColorResolvingToDefaultValue(bool resolve) const {
    return Helper::borderColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}
