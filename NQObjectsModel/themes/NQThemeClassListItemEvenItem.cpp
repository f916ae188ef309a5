/*
 * Registers the even-row variant and builds its kind record through subKindRow from the class, its
 * parent NQThemeClassListItem, a full name and a type.
 */
#include "NQObjectsModel/themes/NQThemeClassListItemEvenItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassListItemEvenItem)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassListItemEvenItem)

const NQThemeClassKind& NQThemeClassListItemEvenItem::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassListItemEvenItem, NQThemeClassListItem>(
        NQThemeClassListItem_EvenItemFullName, NQThemeClassType::ListItemEvenItem);
    return kind;
}
