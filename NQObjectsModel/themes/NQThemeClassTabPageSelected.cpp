/*
 * Registers the selected-page variant and builds its kind record through subKindRow, with
 * NQThemeClassTabPage as parent and a full name and type of its own.
 */
#include "NQObjectsModel/themes/NQThemeClassTabPageSelected.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassTabPageSelected)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassTabPageSelected)

const NQThemeClassKind& NQThemeClassTabPageSelected::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassTabPageSelected, NQThemeClassTabPage>(
        NQThemeClassTabPage_SelectedFullName, NQThemeClassType::TabPageSelected);
    return kind;
}
