#include "NQObjectsModel/themes/NQThemeClassAttributeReadOnly.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassAttributeReadOnly)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassAttributeReadOnly)

const NQThemeClassKind& NQThemeClassAttributeReadOnly::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassAttributeReadOnly, NQThemeClassAttribute>(
        NQThemeClassAttribute_ReadOnlyFullName, NQThemeClassType::AttributeReadOnly);
    return kind;
}
