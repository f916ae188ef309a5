#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"

#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

using Helper = NQStyleClassWithMarginHelper;

constexpr auto measureToken = &NQStyleTokenTextParsedBy<NQThemeHelper::numberFromMeasuredValue>;

// Top, right, bottom, left: the order of the sides of _nqLayoutQuadDimension.
constexpr NQStylePropertyRow marginRows[] = {
    {NQStyleClassPropertyNameMarginTop, "margin_top", &Helper::loadMeasureNumberProperty, measureToken},
    {NQStyleClassPropertyNameMarginRight, "margin_right", &Helper::loadMeasureNumberProperty, measureToken},
    {NQStyleClassPropertyNameMarginBottom, "margin_bottom", &Helper::loadMeasureNumberProperty, measureToken},
    {NQStyleClassPropertyNameMarginLeft, "margin_left", &Helper::loadMeasureNumberProperty, measureToken},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithMarginHelper)

const NQStyleClassWithMarginHelper& NQStyleClassWithMarginHelper::shared() {
    static const NQStyleClassWithMarginHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithMarginHelper::rows() const {
    return marginRows;
}

_nqLayoutQuadDimension
NQStyleClassWithMarginHelper::marginFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    return leadingTrailingQuadDimension(
        {NQStyleClassPropertyNameMarginTop, NQStyleClassPropertyNameMarginRight,
         NQStyleClassPropertyNameMarginBottom, NQStyleClassPropertyNameMarginLeft},
        styleClass, resolver);
}

std::shared_ptr<NQStyleClassWithMargin>
NQStyleClassWithMarginHelper::styleClassWithMarginFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithMargin, NQStyleClassWithMarginWrapper>(styleClass,
                                                                                          resolver);
}
