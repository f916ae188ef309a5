/*
 * Registers the work-with list variant and builds its kind record through subKindRow, with
 * NQThemeClassList as parent and a full name and type of its own.
 */
#include "NQObjectsModel/themes/NQThemeClassListListWorkWith.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassListListWorkWith)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassListListWorkWith)

const NQThemeClassKind& NQThemeClassListListWorkWith::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassListListWorkWith, NQThemeClassList>(
        NQThemeClassList_ListWorkWithFullName, NQThemeClassType::ListListWorkWith);
    return kind;
}
