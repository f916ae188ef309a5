/*
 * Adds one class reference, the image's, to what NQThemeClassBase offers. The row table loads it
 * and the defaults table names a class when nothing is set. Two getters read the same property:
 * the static one resolves it to a style class for whatever style class is passed in, the other
 * looks it up for this object and gives a theme class.
 */
#include "NQObjectsModel/themes/NQThemeClassDashboardOption.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassImage.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassDashboardOption)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassDashboardOption)

namespace {

using Default = NQThemeClassDefault;

constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameImageClass, "ThemeImageClassReference",
     &NQStyleClassHelper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
};

// Only the image has a row; a request for, say, the default font size passes on to
// NQThemeClassBase.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameImageClass, &Default::text<NQThemeClassImageFullName>},
};

} // namespace

const NQThemeClassKind& NQThemeClassDashboardOption::themeClassKind() {
    // Static because kind stores a pointer to it, which is used after this call returns.
    static const NQThemeClassProperties properties(rows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassDashboardOptionFullName,
                                       .type = NQThemeClassType::DashboardOption,
                                       .make = &make<NQThemeClassDashboardOption>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &properties,
                                       .defaults = defaults};
    return kind;
}

std::shared_ptr<NQStyleClass>
NQThemeClassDashboardOption::imageStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                           const Resolver& resolver) {
    return NQStyleClassHelper::styleClassProperty(NQStyleClassPropertyNameImageClass, styleClass, resolver);
}

// With no template argument the result is the general NQThemeClass, so the class named need not be
// an image class.
std::shared_ptr<NQThemeClass> NQThemeClassDashboardOption::imageThemeClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameImageClass);
}
