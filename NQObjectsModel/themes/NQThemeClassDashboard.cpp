/*
 * Describes a kind whose two own properties hold references to other classes, one for a grid and
 * one for tabs. Loading reads each reference by its row's key; when nothing is set, the defaults
 * table supplies a class name instead. The references can be read in two ways: the static getters
 * resolve them for a given style class and resolver, while the instance getters go through
 * NQReferencedThemeClass and give a typed theme class.
 */
#include "NQObjectsModel/themes/NQThemeClassDashboard.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassList.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"
#include "NQObjectsModel/themes/NQThemeClassTab.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassDashboard)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassDashboard)

namespace {

using Default = NQThemeClassDefault;
using Helper = NQStyleClassHelper;

// Each row ties a property name to its document key, the loader for that key and the function that
// handles a token's value. The two rows differ in property and key alone.
constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameDashboardGridClass, "ThemeGridClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameDashboardTabClass, "ThemeTabClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
};

constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameDashboardGridClass, &Default::text<NQThemeClassListFullName>},
    {NQStyleClassPropertyNameDashboardTabClass, &Default::text<NQThemeClassTabFullName>},
};

} // namespace

const NQThemeClassKind& NQThemeClassDashboard::themeClassKind() {
    // Declared before kind, which stores its address, and static so that the address stays valid
    // after this call returns.
    static const NQThemeClassProperties properties(rows);
    // The parent is NQThemeClass itself, so the font, colour and border defaults of
    // NQThemeClassBase do not apply to dashboards.
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClass::staticClassName(),
                                       .fullName = NQThemeClassDashboardFullName,
                                       .type = NQThemeClassType::Dashboard,
                                       .make = &make<NQThemeClassDashboard>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &properties,
                                       .defaults = defaults};
    return kind;
}

std::shared_ptr<NQStyleClass>
NQThemeClassDashboard::dashboardGridClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                        const Resolver& resolver) {
    return NQStyleClassHelper::styleClassProperty(NQStyleClassPropertyNameDashboardGridClass, styleClass,
                                                  resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassDashboard::dashboardTabClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return NQStyleClassHelper::styleClassProperty(NQStyleClassPropertyNameDashboardTabClass, styleClass,
                                                  resolver);
}

// The template argument sets the kind expected: if the grid property names a tab class, the result
// is null.
std::shared_ptr<NQThemeClassList> NQThemeClassDashboard::dashboardGridClass() const {
    return NQReferencedThemeClass<NQThemeClassList>(*this, NQStyleClassPropertyNameDashboardGridClass);
}

std::shared_ptr<NQThemeClassTab> NQThemeClassDashboard::dashboardTabClass() const {
    return NQReferencedThemeClass<NQThemeClassTab>(*this, NQStyleClassPropertyNameDashboardTabClass);
}
