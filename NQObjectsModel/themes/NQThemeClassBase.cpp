/*
 * Builds the kind row that gives shared property groups and fallback defaults to the kinds
 * deriving from it. Two constant tables feed one function-local static, made on the first call to
 * themeClassKind and returned by reference afterwards. A derived kind such as the button names
 * this class as its superKind, so a property it has no default row for is passed on to here.
 */
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/ui/NQSystemColor.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorderHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadowHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithTransformationHelper.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassBase)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassBase)

namespace {

using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;

// Derived kinds list just the groups they add to these; the button, for instance, lists padding
// alone.
constexpr Kind::PropertyGroup groups[] = {
    &Kind::group<NQStyleClassWithFontHelper>,           &Kind::group<NQStyleClassWithBackgroundHelper>,
    &Kind::group<NQStyleClassWithBorderHelper>,         &Kind::group<NQStyleClassWithMarginHelper>,
    &Kind::group<NQStyleClassWithTransformationHelper>, &Kind::group<NQStyleClassWithShadowHelper>,
};

// Colour and size rows hold functions, so the value is fetched when a default is asked for, not
// fixed when the table is built. Code rows are constants: the weight row gives the unsigned
// integer 3.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameBorderColor, &Default::color<&NQSystemColor::labelColor>},
    {NQStyleClassPropertyNameBackgroundImageMode, &Default::code<0>},
    {NQStyleClassPropertyNameForeColor, &Default::color<&NQSystemColor::labelColor>},
    {NQStyleClassPropertyNameFontInviteMessageColor, &Default::color<&NQSystemColor::placeholderTextColor>},
    {NQStyleClassPropertyNameFontSize, &Default::number<&NQUIKitConstants::UIFontSystemFontSize>},
    {NQStyleClassPropertyNameFontWeight, &Default::code<3>},
    {NQStyleClassPropertyNameFontStyle, &Default::code<0>},
    {NQStyleClassPropertyNameFontCategory, &Default::code<0>},
};

} // namespace

const NQThemeClassKind& NQThemeClassBase::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClass::staticClassName(),
                                       .fullName = {},
                                       .type = NQThemeClassType::None,
                                       .make = &make<NQThemeClassBase>,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}
