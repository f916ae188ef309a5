/*
 * Describes the subtitle variant of the label kind, which differs from it in name, type and
 * default font category.
 */
#include "NQObjectsModel/themes/NQThemeClassLabelSubtitle.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassLabelSubtitle)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassLabelSubtitle)

namespace {

using Default = NQThemeClassDefault;

// Found before the rows of the label and its bases; other names fall through to them.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameFontCategory, &Default::code<2>},
};

} // namespace

const NQThemeClassKind& NQThemeClassLabelSubtitle::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassLabelSubtitle, NQThemeClassLabel>(
        NQThemeClassLabel_SubtitleFullName, NQThemeClassType::LabelSubtitle, defaults);
    return kind;
}
