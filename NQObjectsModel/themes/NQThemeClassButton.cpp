/*
 * Builds the button's kind row on top of NQThemeClassBase, adding one property group and four font
 * and colour defaults. The static row is made on the first call and shared by later ones.
 */
#include "NQObjectsModel/themes/NQThemeClassButton.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassButton)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassButton)

namespace {

using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;

constexpr Kind::PropertyGroup groups[] = {&Kind::group<NQStyleClassWithPaddingHelper>};

// A function because Default::number takes a function pointer as its template argument, not a
// number.
double buttonFontSize() {
    return 15.0;
}

// A none row gives an empty value and ends the lookup; dropping the two colour rows would bring
// back the base's labelColor. The weight repeats the base's code 3.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameBorderColor, &Default::none},
    {NQStyleClassPropertyNameForeColor, &Default::none},
    {NQStyleClassPropertyNameFontSize, &Default::number<&buttonFontSize>},
    {NQStyleClassPropertyNameFontWeight, &Default::code<3>},
};

} // namespace

const NQThemeClassKind& NQThemeClassButton::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassButtonFullName,
                                       .type = NQThemeClassType::Button,
                                       .make = &make<NQThemeClassButton>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}
