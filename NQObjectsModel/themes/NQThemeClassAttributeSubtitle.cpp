#include "NQObjectsModel/themes/NQThemeClassAttributeSubtitle.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassLabelSubtitle.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassAttributeSubtitle)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassAttributeSubtitle)

namespace {

using Default = NQThemeClassDefault;

constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameLabelClass, &Default::text<NQThemeClassLabel_SubtitleFullName>},
    {NQStyleClassPropertyNameFontCategory, &Default::code<2>},
    {NQStyleClassPropertyNameFontSize, &Default::number<&NQUIKitConstants::UIFontLabelFontSize>},
};

} // namespace

const NQThemeClassKind& NQThemeClassAttributeSubtitle::themeClassKind() {
    static const NQThemeClassKind kind = subKindRow<NQThemeClassAttributeSubtitle, NQThemeClassAttribute>(
        NQThemeClassAttribute_SubtitleFullName, NQThemeClassType::AttributeSubtitle, defaults);
    return kind;
}
