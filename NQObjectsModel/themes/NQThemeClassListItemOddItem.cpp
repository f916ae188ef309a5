/*
 * Registers the odd-row variant and builds its kind record through subKindRow from the class, its
 * parent NQThemeClassListItem, a full name and a type.
 */
#include "NQObjectsModel/themes/NQThemeClassListItemOddItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassListItemOddItem)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassListItemOddItem)

const NQThemeClassKind& NQThemeClassListItemOddItem::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassListItemOddItem, NQThemeClassListItem>(
        NQThemeClassListItem_OddItemFullName, NQThemeClassType::ListItemOddItem);
    return kind;
}
