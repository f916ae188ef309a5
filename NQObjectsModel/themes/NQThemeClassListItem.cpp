/*
 * Describes the row kind of a list in one shared record, which joins its name and type to a
 * factory, the drag-and-drop group, its two row variants and two default colours.
 */
#include "NQObjectsModel/themes/NQThemeClassListItem.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassListItem)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassListItem)

namespace {

using Default = NQThemeClassDefault;

// A function rather than a constant because Default::color takes a function's address as its
// template argument. Alpha is zero too, so the default background paints nothing.
NQColor clearColor() {
    return {0, 0, 0, 0};
}

// Named by text, so this file needs no header of the two variants, which derive from this class.
constexpr std::string_view subKinds[] = {"NQThemeClassListItemEvenItem", "NQThemeClassListItemOddItem"};

constexpr NQThemeClassKind::PropertyGroup groups[] = {
    &NQThemeClassKind::group<NQStyleClassWithDragAndDropHelper>};

constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameBackgroundColor, &Default::color<&clearColor>},
    {NQStyleClassPropertyNameHighlightedBackgroundColor,
     &Default::color<&NQUIKitConstants::UITableViewCellDefaultHighlightColor>},
};

} // namespace

const NQThemeClassKind& NQThemeClassListItem::themeClassKind() {
    // Built on the first call, once even when threads race, then handed out by reference.
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassContainerBase::staticClassName(),
                                       .fullName = NQThemeClassListItemFullName,
                                       .type = NQThemeClassType::ListItem,
                                       .make = &make<NQThemeClassListItem>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .requiredSubKinds = subKinds,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}
