/*
 * Describes its kind as one table row: the first call to themeClassKind builds it from the
 * defaults table, and later calls return the same object. Names without a row there are left to
 * NQThemeClassAttribute.
 */
#include "NQObjectsModel/themes/NQThemeClassAttributeTitle.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassAttributeTitle)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassAttributeTitle)

namespace {

using Default = NQThemeClassDefault;

// The weight is code 6, against the 3 that NQThemeClassBase gives.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameLabelClass, &Default::text<NQThemeClassLabel_TitleFullName>},
    {NQStyleClassPropertyNameFontWeight, &Default::code<6>},
    {NQStyleClassPropertyNameFontCategory, &Default::code<1>},
};

} // namespace

const NQThemeClassKind& NQThemeClassAttributeTitle::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassAttributeTitle, NQThemeClassAttribute>(
        NQThemeClassAttribute_TitleFullName, NQThemeClassType::AttributeTitle, defaults);
    return kind;
}
