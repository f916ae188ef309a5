/*
 * Describes the strip above a group as one static row of data: the kind it derives from, the
 * padding group it adds and the defaults for values a class leaves unset. The theme-class macro
 * defines the registration that puts the row among the library's kinds, where lookups by class
 * name or by top-level entry find it.
 */
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/ui/NQSystemColor.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassGroupSeparator)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassGroupSeparator)

namespace {

using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;

// Lists just what this kind adds; allPropertyGroups() puts the groups of the kinds it derives from
// in front.
constexpr Kind::PropertyGroup groups[] = {&Kind::group<NQStyleClassWithPaddingHelper>};

// defaultValue() searches this table before those further up the lineage, so a row here hides a
// base row of the same name.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameBackgroundColor,
     &Default::color<&NQUIKitConstants::UITableViewHeaderFooterViewDefaultBackgourndColor>},
    {NQStyleClassPropertyNameForeColor, &Default::color<&NQSystemColor::labelColor>},
    {NQStyleClassPropertyNameFontSize, &Default::number<&NQUIKitConstants::UIFontLabelFontSize>},
    {NQStyleClassPropertyNameFontCategory, &Default::code<1>},
};

} // namespace

// The registry keeps the row's address, so the row is a static that outlives the call.
const NQThemeClassKind& NQThemeClassGroupSeparator::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassGroupSeparatorFullName,
                                       .type = NQThemeClassType::GroupSeparator,
                                       .make = &make<NQThemeClassGroupSeparator>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}
