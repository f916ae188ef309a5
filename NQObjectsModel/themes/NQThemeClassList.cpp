/*
 * Loads, defaults and resolves the properties of lists: whether separators show, and which classes
 * style odd rows, even rows, group headers and the lines between rows. Those classes are stored as
 * references by name and looked up when a getter is called. The static getters take a class and a
 * resolver and return a plain style class. The member getters use the object's own and go through
 * NQReferencedThemeClass, which also checks the kind of the class found.
 */
#include "NQObjectsModel/themes/NQThemeClassList.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimationHelper.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassHorizontalSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassList)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassList)

namespace {

using Helper = NQStyleClassHelper;
using Default = NQThemeClassDefault;

// These rows become the kind's own properties, so classSpecificProperties() returns them in place
// of those of the container base. The group separator row has a theme-only loader and no token
// converter, so a design system's class stores nothing for it. The odd and even rows use the
// loader that filters "none" references, unlike the two separator rows.
constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameListShowSeparators, "qv_row_horizontal_line_separator",
     &NQThemeClassList::loadShowSeparators, &NQThemeClassList::showSeparatorsToken},
    {NQStyleClassPropertyNameListItemOddItemClass, "ThemeGridOddRowClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameListItemEvenItemClass, "ThemeGridEvenRowClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameGroupSeparatorClass, "ThemeGroupSeparatorClassReference",
     &NQThemeOnlyProperty<&Helper::loadStringProperty>},
    {NQStyleClassPropertyNameHorizontalSeparatorClass, "ThemeHorizontalLineClassReference",
     &Helper::loadStringProperty, &NQStyleTokenText},
};

// Read after the container base's groups, in this order.
constexpr NQThemeClassKind::PropertyGroup groups[] = {
    &NQThemeClassKind::group<NQStyleClassWithDragAndDropHelper>,
    &NQThemeClassKind::group<NQStyleClassWithLoadingAnimationHelper>,
};

// The names must match the class names of the registered sub-kinds, and their order is the order
// in which the class holds them.
constexpr std::string_view subKinds[] = {"NQThemeClassListListWorkWith", "NQThemeClassListListLevel"};

// The defaults are references too: they hold the names "GroupSeparator" and "HorizontalLine". Both
// kinds are marked as required at top level, so a theme holds a class under each name for the
// reference to find. The odd and even row classes have no row here, so their defaults come from
// the lineage, if it has them.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameGroupSeparatorClass, &Default::text<NQThemeClassGroupSeparatorFullName>},
    {NQStyleClassPropertyNameHorizontalSeparatorClass,
     &Default::text<NQThemeClassHorizontalSeparatorFullName>},
};

} // namespace

const NQThemeClassKind& NQThemeClassList::themeClassKind() {
    // Declared before the kind, which stores its address.
    static const NQThemeClassProperties properties(rows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassContainerBase::staticClassName(),
                                       .fullName = NQThemeClassListFullName,
                                       .type = NQThemeClassType::List,
                                       .make = &make<NQThemeClassList>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .requiredSubKinds = subKinds,
                                       .ownProperties = &properties,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}

NQValue NQThemeClassList::loadShowSeparators(const NQValue& value, NQObjectType styleObjectType) {
    // Binds true where the image's loading indicator binds false, so that the function fits the
    // two-parameter loader of a row.
    return Helper::loadBoolProperty(value, styleObjectType, true);
}

NQValue NQThemeClassList::showSeparatorsToken(std::string_view tokenText) {
    // Passes the same true as the loader, so a token and a document value are converted with the
    // same fallback.
    return NQValue::boolean(NQUtilities::boolFromValue(NQValue::string(tokenText), true));
}

std::shared_ptr<NQStyleClass>
NQThemeClassList::listItemOddItemClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    // The class is returned as found, with no check of its kind; listItemOddItemThemeClass() does
    // that check.
    return Helper::styleClassProperty(NQStyleClassPropertyNameListItemOddItemClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassList::listItemEvenItemClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameListItemEvenItemClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassList::groupSeparatorClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver) {
    // A reference to a class of another kind is still returned here, whereas
    // groupSeparatorThemeClass() gives null for it.
    return Helper::styleClassProperty(NQStyleClassPropertyNameGroupSeparatorClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassList::horizontalSeparatorClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                         const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameHorizontalSeparatorClass, styleClass, resolver);
}

bool NQThemeClassList::showLineSeparatorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver, bool unresolvedDefault) {
    // A stored false is kept; the fallback applies when neither the class nor the resolver gives a
    // value.
    return Helper::typedProperty<bool>(NQStyleClassPropertyNameListShowSeparators, styleClass, resolver)
        .value_or(unresolvedDefault);
}

std::shared_ptr<NQThemeClass> NQThemeClassList::listItemOddItemThemeClass() const {
    // With no template argument the cast is to NQThemeClass, so a row may be styled by a theme
    // class of whatever kind; a style class that is no theme class gives null.
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameListItemOddItemClass);
}

std::shared_ptr<NQThemeClass> NQThemeClassList::listItemEvenItemThemeClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameListItemEvenItemClass);
}

std::shared_ptr<NQThemeClassGroupSeparator> NQThemeClassList::groupSeparatorThemeClass() const {
    // The result is null both when the reference finds nothing and when it names another kind,
    // such as a "HorizontalLine" class, so callers must test it.
    return NQReferencedThemeClass<NQThemeClassGroupSeparator>(*this,
                                                              NQStyleClassPropertyNameGroupSeparatorClass);
}

std::shared_ptr<NQThemeClassHorizontalSeparator> NQThemeClassList::horizontalSeparatorThemeClass() const {
    // The cast to the exact type is what gives callers access to height(); it yields null for a
    // class of another kind.
    return NQReferencedThemeClass<NQThemeClassHorizontalSeparator>(
        *this, NQStyleClassPropertyNameHorizontalSeparatorClass);
}

bool NQThemeClassList::showLineSeparator() const {
    // The fallback is asked of defaultShowLineSeparator() instead of being written here as a
    // literal, and it is evaluated at each call, even when a value is set.
    return showLineSeparatorFromStyleClass(styleClass(), propertyDefaultResolver(),
                                           defaultShowLineSeparator());
}
