/*
 * Supplies the kind record of table containers and reads their row separator settings. The record
 * ties together the property rows, the drag-and-drop group and the defaults declared ahead of it.
 * The separator class is looked up under the same property name that its row and its default use,
 * so the three must agree.
 */
#include "NQObjectsModel/themes/NQThemeClassTable.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"
#include "NQObjectsModel/themes/NQThemeClassHorizontalSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassList.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassTable)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassTable)

namespace {

using Default = NQThemeClassDefault;

constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameListShowSeparators, "qv_row_horizontal_line_separator",
     &NQThemeOnlyProperty<&NQThemeClassList::loadShowSeparators>},
    {NQStyleClassPropertyNameHorizontalSeparatorClass, "ThemeHorizontalLineClassReference",
     &NQThemeOnlyProperty<&NQStyleClassHelper::loadStringProperty>},
};

constexpr NQThemeClassKind::PropertyGroup groups[] = {
    &NQThemeClassKind::group<NQStyleClassWithDragAndDropHelper>};

// Only the separator's class has an entry here; whether lines show falls back to
// defaultShowLineSeparator(), handed over by showLineSeparator().
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameHorizontalSeparatorClass,
     &Default::text<NQThemeClassHorizontalSeparatorFullName>},
};

} // namespace

const NQThemeClassKind& NQThemeClassTable::themeClassKind() {
    // Static because the kind keeps only the address of this object; a plain local would leave
    // that pointer dangling once the first call returned.
    static const NQThemeClassProperties properties(rows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassContainerBase::staticClassName(),
                                       .fullName = NQThemeClassTableFullName,
                                       .type = NQThemeClassType::Table,
                                       .make = &make<NQThemeClassTable>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &properties,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}

// Shares the list's reading of the setting but passes the table's own resolver and fallback.
bool NQThemeClassTable::showLineSeparator() const {
    return NQThemeClassList::showLineSeparatorFromStyleClass(styleClass(), propertyDefaultResolver(),
                                                             defaultShowLineSeparator());
}

std::shared_ptr<NQThemeClassHorizontalSeparator> NQThemeClassTable::horizontalSeparatorThemeClass() const {
    return NQReferencedThemeClass<NQThemeClassHorizontalSeparator>(
        *this, NQStyleClassPropertyNameHorizontalSeparatorClass);
}
