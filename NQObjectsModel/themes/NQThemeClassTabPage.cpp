/*
 * Describes the page kind of a tab control in one shared record, which names its selected and
 * unselected variants and sets two defaults that replace or add to those of the base kind.
 */
#include "NQObjectsModel/themes/NQThemeClassTabPage.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassTabPage)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassTabPage)

namespace {

using Default = NQThemeClassDefault;

// Named by text, so the headers of the variants, which build on this class, are not needed here.
constexpr std::string_view subKinds[] = {"NQThemeClassTabPageSelected", "NQThemeClassTabPageUnselected"};

// The text colour is listed with none rather than left out, so this kind itself states that it has
// no default for it.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameForeColor, &Default::none},
    {NQStyleClassPropertyNameFontSize, &Default::number<&NQUIKitConstants::UIFontSmallSystemFontSize>},
};

} // namespace

const NQThemeClassKind& NQThemeClassTabPage::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassTabPageFullName,
                                       .type = NQThemeClassType::TabPage,
                                       .make = &make<NQThemeClassTabPage>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .requiredSubKinds = subKinds,
                                       .defaults = defaults};
    return kind;
}
