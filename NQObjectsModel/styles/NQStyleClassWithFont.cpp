/*
 * Gives an element's text values by passing its class and default resolver to the static functions
 * of the font helper. The flag of most getters decides whether the resolver goes along:
 * propertyDefaultResolverIf leaves it out when the flag is false, so only the class is asked. The
 * font itself is the exception, since it is built from several values and may need the defaults to
 * be complete.
 */
#include "NQObjectsModel/styles/NQStyleClassWithFont.h"

#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"

namespace {

using Helper = NQStyleClassWithFontHelper;

} // namespace

bool NQStyleClassWithFont::fontStrikeThrough() const {
    return Helper::fontStrikeThroughFromStyleClass(styleClass(), propertyDefaultResolver(), false);
}

// The flag picks between two results of the same font computation; both calls pass the full
// resolver. A class that sets only a weight therefore still gets its family from the defaults when
// the flag is false.
std::optional<NQFont> NQStyleClassWithFont::fontResolvingToDefaultValue(bool resolve) const {
    if (resolve) {
        return Helper::fontFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    // Without a class there are no own values, so the helper is not asked at all.
    const auto own = styleClass();
    return own ? Helper::fontWithNonDefaultValuesFromStyleClass(own, propertyDefaultResolver())
               : std::nullopt;
}

std::optional<NQColor> NQStyleClassWithFont::foreColorResolvingToDefaultValue(bool resolve) const {
    return Helper::foreColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQColor> NQStyleClassWithFont::highlightedForeColorResolvingToDefaultValue(bool resolve) const {
    return Helper::highlightedForeColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQColor> NQStyleClassWithFont::inviteMessageColorResolvingToDefaultValue(bool resolve) const {
    return Helper::fontInviteMessageColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

double NQStyleClassWithFont::fontSizeResolvingToDefaultValue(bool resolve) const {
    // The 0 is what comes back when no size is found, so a caller cannot tell a missing size from
    // a stored 0.
    return Helper::fontSizeFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve), 0);
}

std::optional<NQFontWeightType> NQStyleClassWithFont::fontWeightResolvingToDefaultValue(bool resolve) const {
    return Helper::fontWeight(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQFontStyleType> NQStyleClassWithFont::fontStyleResolvingToDefaultValue(bool resolve) const {
    return Helper::fontStyle(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQFontCategoryType>
NQStyleClassWithFont::fontCategoryResolvingToDefaultValue(bool resolve) const {
    return Helper::fontCategory(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<std::string> NQStyleClassWithFont::fontFamilyResolvingToDefaultValue(bool resolve) const {
    return Helper::fontFamilyFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}
