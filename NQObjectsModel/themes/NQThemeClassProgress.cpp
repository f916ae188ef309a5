/*
 * Maps the metadata of a progress indicator to style properties and reads them back. The row table
 * pairs each property with a metadata key and a loader, and the kind record carries that table as
 * its own properties. The static getters then look a property up by the same name in a given style
 * class, while the member getters start from the theme class itself.
 */
#include "NQObjectsModel/themes/NQThemeClassProgress.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassProgress)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassProgress)

namespace {

using Helper = NQStyleClassHelper;

// The progress kind reads its background colour under a key of its own, and
// its colour is no token-convertible property.
constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameProgressAnimationClass, "AnimationClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameProgressTitleClass, "TitleClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameProgressDescriptionClass, "DescriptionClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameBackgroundColor, "BackgroundColor", &Helper::loadColorProperty},
};

} // namespace

const NQThemeClassKind& NQThemeClassProgress::themeClassKind() {
    // Declared before the kind, which takes its address, and static so that the address stays
    // valid after this call returns.
    static const NQThemeClassProperties properties(rows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClass::staticClassName(),
                                       .fullName = NQThemeClassProgressFullName,
                                       .type = NQThemeClassType::Progress,
                                       .make = &make<NQThemeClassProgress>,
                                       .madeFromTopLevelEntry = true,
                                       .ownProperties = &properties};
    return kind;
}

// The static getters need no theme object: the caller brings the style class and the resolver.
// They return the style class that is referred to, where the member getters return a theme class.
std::shared_ptr<NQStyleClass>
NQThemeClassProgress::animationClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameProgressAnimationClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassProgress::titleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                               const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameProgressTitleClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassProgress::descriptionClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameProgressDescriptionClass, styleClass, resolver);
}

// Searches from this object under the same property name as animationClassFromStyleClass, so the
// row table, the static getter and this method must keep using one name.
std::shared_ptr<NQThemeClass> NQThemeClassProgress::animationClassReference() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameProgressAnimationClass);
}

std::shared_ptr<NQThemeClass> NQThemeClassProgress::titleClassReference() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameProgressTitleClass);
}

std::shared_ptr<NQThemeClass> NQThemeClassProgress::descriptionClassReference() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameProgressDescriptionClass);
}

// The kind record lists no defaults, so callers must be ready for an empty result when no
// background colour is set.
std::optional<NQColor> NQThemeClassProgress::backgroundColor() const {
    return Helper::colorProperty(NQStyleClassPropertyNameBackgroundColor, styleClass(),
                                 propertyDefaultResolver());
}
