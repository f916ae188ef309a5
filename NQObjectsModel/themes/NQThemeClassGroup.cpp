/*
 * Adds two class references, caption and separator, to what the container base offers. Each is
 * loaded through its row, falls back to a class name from the defaults table, and can be read in
 * two ways: the static getters resolve it for a given style class and resolver, while the instance
 * getters look it up for this object and give a theme class or null.
 */
#include "NQObjectsModel/themes/NQThemeClassGroup.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassGroupSeparator.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassLabel.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassGroup)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassGroup)

namespace {

using Default = NQThemeClassDefault;
using Own = NQThemeClassProperties;
using Helper = NQStyleClassHelper;

// Both rows share one loader and one token function; only the property and the document key
// differ.
constexpr NQStylePropertyRow ownRows[] = {
    {NQStyleClassPropertyNameGroupCaptionClass, "ThemeCaptionClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &Own::classReferenceToken},
    {NQStyleClassPropertyNameGroupSeparatorClass, "ThemeGroupSeparatorClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &Own::classReferenceToken},
};

// The table holds class names, not classes, so a default still has to be resolved when read. Other
// properties pass to NQThemeClassContainerBase and, as that has no table, on to NQThemeClassBase.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameGroupCaptionClass, &Default::text<NQThemeClassLabelFullName>},
    {NQStyleClassPropertyNameGroupSeparatorClass, &Default::text<NQThemeClassGroupSeparatorFullName>},
};

} // namespace

const NQThemeClassKind& NQThemeClassGroup::themeClassKind() {
    // Static and declared first, because kind stores its address.
    static const NQThemeClassProperties own(ownRows);
    // Replaces the Table type and full name of the container base with the group's own.
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassContainerBase::staticClassName(),
                                       .fullName = NQThemeClassGroupFullName,
                                       .type = NQThemeClassType::Group,
                                       .make = &make<NQThemeClassGroup>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &own,
                                       .defaults = defaults};
    return kind;
}

std::shared_ptr<NQStyleClass>
NQThemeClassGroup::groupCaptionClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameGroupCaptionClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassGroup::groupSeparatorClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameGroupSeparatorClass, styleClass, resolver);
}

std::shared_ptr<NQThemeClass> NQThemeClassGroup::groupCaptionThemeClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameGroupCaptionClass);
}

// Returns the general type, so a caller that needs members of the separator's own kind has to
// cast.
std::shared_ptr<NQThemeClass> NQThemeClassGroup::groupSeparatorThemeClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameGroupSeparatorClass);
}
