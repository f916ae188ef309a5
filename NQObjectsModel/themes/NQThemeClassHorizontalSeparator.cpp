/*
 * Describes the line between rows as a static kind row and reads its height back. The row brings
 * the background and dimensions groups together with defaults for colour, image mode and height.
 * The height default is a function, not a constant, because it depends on the screen. The static
 * getter works on a given class and resolver, and height() calls it with the object's own.
 */
#include "NQObjectsModel/themes/NQThemeClassHorizontalSeparator.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/device/NQDevice.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithDimensionsHelper.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassHorizontalSeparator)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassHorizontalSeparator)

namespace {

using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;

// One pixel of the main screen, asked at each call.
NQValue onePixel(const std::shared_ptr<NQStyleClass>&) {
    const double scale = NQMainScreenScale();
    // At scale 2 this gives 0.5 and at scale 3 a third of a point. A scale of 1 or less, 0
    // included, gives 1, so there is no division by zero.
    return NQValue::real(scale > 1 ? 1 / scale : 1);
}

constexpr Kind::PropertyGroup groups[] = {
    &Kind::group<NQStyleClassWithBackgroundHelper>,
    &Kind::group<NQStyleClassWithDimensionsHelper>,
};

// The height row holds the address of onePixel, so the scale is read when the default is asked
// for, not when the table is built.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameBackgroundColor,
     &Default::color<&NQUIKitConstants::UITableViewCellDefaultSeparatorColor>},
    {NQStyleClassPropertyNameBackgroundImageMode, &Default::code<0>},
    {NQStyleClassPropertyNameHeight, &onePixel},
};

} // namespace

const NQThemeClassKind& NQThemeClassHorizontalSeparator::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClass::staticClassName(),
                                       .fullName = NQThemeClassHorizontalSeparatorFullName,
                                       .type = NQThemeClassType::HorizontalSeparator,
                                       .make = &make<NQThemeClassHorizontalSeparator>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}

double NQThemeClassHorizontalSeparator::heightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                             const Resolver& resolver) {
    // The 0 stands in when neither the class nor the resolver yields a number; the one-pixel
    // default can reach this point just through the resolver.
    return NQStyleClassHelper::numberProperty(NQStyleClassPropertyNameHeight, styleClass, resolver)
        .value_or(0);
}

double NQThemeClassHorizontalSeparator::height() const {
    return heightFromStyleClass(styleClass(), propertyDefaultResolver());
}
