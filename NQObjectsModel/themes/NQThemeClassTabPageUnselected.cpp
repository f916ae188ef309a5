/*
 * Describes the theme class of unshown tab pages as one kind record, built on the first call and
 * shared by later ones. It names the tab page class as its parent and adds a default text colour.
 */
#include "NQObjectsModel/themes/NQThemeClassTabPageUnselected.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassTabPageUnselected)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassTabPageUnselected)

namespace {

using Default = NQThemeClassDefault;

constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameForeColor, &Default::color<&NQUIKitConstants::UIColorDefaultTabUnselectedColor>},
};

} // namespace

const NQThemeClassKind& NQThemeClassTabPageUnselected::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassTabPageUnselected, NQThemeClassTabPage>(
        NQThemeClassTabPage_UnselectedFullName, NQThemeClassType::TabPageUnselected, defaults);
    return kind;
}
