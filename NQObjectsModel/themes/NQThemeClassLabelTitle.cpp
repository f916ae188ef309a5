/*
 * Describes the title variant of the label kind, with its own name, type and default font weight
 * and category.
 */
#include "NQObjectsModel/themes/NQThemeClassLabelTitle.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassLabelTitle)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassLabelTitle)

namespace {

using Default = NQThemeClassDefault;

// These two rows win over rows of the same names further up the lineage.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameFontWeight, &Default::code<3>},
    {NQStyleClassPropertyNameFontCategory, &Default::code<1>},
};

} // namespace

const NQThemeClassKind& NQThemeClassLabelTitle::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassLabelTitle, NQThemeClassLabel>(
        NQThemeClassLabel_TitleFullName, NQThemeClassType::LabelTitle, defaults);
    return kind;
}
