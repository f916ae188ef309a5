#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"

#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

using Helper = NQStyleClassWithPaddingHelper;

constexpr auto measureToken = &NQStyleTokenTextParsedBy<NQThemeHelper::numberFromMeasuredValue>;

// Top, right, bottom, left: the order of the sides of _nqLayoutQuadDimension.
constexpr NQStylePropertyRow paddingRows[] = {
    {NQStyleClassPropertyNamePaddingTop, "padding_top", &Helper::loadMeasureNumberProperty, measureToken},
    {NQStyleClassPropertyNamePaddingRight, "padding_right", &Helper::loadMeasureNumberProperty, measureToken},
    {NQStyleClassPropertyNamePaddingBottom, "padding_bottom", &Helper::loadMeasureNumberProperty,
     measureToken},
    {NQStyleClassPropertyNamePaddingLeft, "padding_left", &Helper::loadMeasureNumberProperty, measureToken},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithPaddingHelper)

const NQStyleClassWithPaddingHelper& NQStyleClassWithPaddingHelper::shared() {
    static const NQStyleClassWithPaddingHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithPaddingHelper::rows() const {
    return paddingRows;
}

_nqLayoutQuadDimension
NQStyleClassWithPaddingHelper::paddingFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    return leadingTrailingQuadDimension(
        {NQStyleClassPropertyNamePaddingTop, NQStyleClassPropertyNamePaddingRight,
         NQStyleClassPropertyNamePaddingBottom, NQStyleClassPropertyNamePaddingLeft},
        styleClass, resolver);
}

std::shared_ptr<NQStyleClassWithPadding>
NQStyleClassWithPaddingHelper::styleClassWithPaddingFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                         const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithPadding, NQStyleClassWithPaddingWrapper>(styleClass,
                                                                                            resolver);
}
