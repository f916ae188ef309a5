/*
 * Registers the level-list variant and builds its kind record through subKindRow, with
 * NQThemeClassList as parent and a full name and type of its own.
 */
#include "NQObjectsModel/themes/NQThemeClassListListLevel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassListListLevel)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassListListLevel)

const NQThemeClassKind& NQThemeClassListListLevel::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassListListLevel, NQThemeClassList>(
        NQThemeClassList_ListLevelFullName, NQThemeClassType::ListListLevel);
    return kind;
}
