/*
 * Answers the background getters that take a flag by handing the style class, with the default
 * resolver the flag selects, to a matching static function of the helper. No value is looked up or
 * cached here, so each call resolves afresh.
 */
#include "NQObjectsModel/styles/NQStyleClassWithBackground.h"

#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"

namespace {

using Helper = NQStyleClassWithBackgroundHelper;

} // namespace

std::optional<NQColor>
NQStyleClassWithBackground::backgroundColorResolvingToDefaultValue(bool resolve) const {
    // With a false flag the default source is left out, so an empty result means that neither the
    // class nor its parents set the colour.
    return Helper::backgroundColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQColor>
NQStyleClassWithBackground::highlightedBackgroundColorResolvingToDefaultValue(bool resolve) const {
    return Helper::highlightedBackgroundColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<std::string>
NQStyleClassWithBackground::backgroundImageResolvingToDefaultValue(bool resolve) const {
    return Helper::backgroundImageFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<std::string>
NQStyleClassWithBackground::highlightedBackgroundImageResolvingToDefaultValue(bool resolve) const {
    return Helper::highlightedBackgroundImageFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQBackgroundImageMode>
NQStyleClassWithBackground::backgroundImageModeResolvingToDefaultValue(bool resolve) const {
    // The helper's function lacks the "FromStyleClass" ending of the other four.
    return Helper::backgroundImageMode(styleClass(), propertyDefaultResolverIf(resolve));
}
