/*
 * Loads, defaults and reads the properties of tab controls. Metadata passes through the row table,
 * whose loaders turn texts into typed values: a small code for the strip's position, a number for
 * its height, colours and class names. Token texts take a parallel path through the conversions in
 * the same rows, which share positionOfText and heightOfText with the loaders so that both paths
 * give the same values. The static getters read those values back from a style class with a
 * caller's resolver, and the member getters call them with the theme class's own style class and
 * default resolver, except for the page classes, which are looked up as theme classes.
 */
#include "NQObjectsModel/themes/NQThemeClassTab.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQFoundation/ui/NQSystemColor.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageSelected.h"
#include "NQObjectsModel/themes/NQThemeClassTabPageUnselected.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassTab)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassTab)

namespace {

using Helper = NQStyleClassHelper;
using Default = NQThemeClassDefault;

// Only the exact text "bottom" gives code 1; "top", "Bottom" or an unknown word gives 0. The code
// is stored as an unsigned integer, which tabsPositionFromStyleClass reads back as uint8_t.
NQValue positionOfText(std::string_view text) {
    return NQValue::unsignedInteger(static_cast<uint8_t>(
        text == "bottom" ? NQThemeClassTabPosition::Bottom : NQThemeClassTabPosition::Default));
}

// An empty text sets no position; in a theme it stops the search up the
// class chain (the null value, which no getter takes).
NQValue loadTabsPosition(const NQValue& value, NQObjectType styleObjectType) {
    // The object type is captured because an empty text means something different in a theme than
    // elsewhere.
    return Helper::loadDesignSystemToken(value, styleObjectType, [styleObjectType](const NQValue& plain) {
        const auto text = NQUtilities::stringFromObject(plain);
        if (!text) {
            return NQValue();
        }
        if (text->empty()) {
            return styleObjectType == NQObjectType::Theme ? NQValue::null() : NQValue();
        }
        return positionOfText(*text);
    });
}

// No object type is known here, so an empty text is simply absent, without the null that the
// loader gives in a theme.
NQValue tabsPositionToken(std::string_view tokenText) {
    return tokenText.empty() ? NQValue() : positionOfText(tokenText);
}

// A positive length in points, else the integer 0 (a value, which no default replaces).
NQValue heightOfText(std::string_view text) {
    // Zero points is the parser's fallback, and the test below turns it into the integer 0 like
    // any other height that is not positive.
    const _nqLayoutDimension height =
        NQLayoutDimensionFromStringWithDefault(text, _nqLayoutDimension::zeroPoint());
    // A height of 48 points gives the real 48; one of -5 points, or a positive one in another
    // unit, gives the integer 0.
    return height.unit == NQLayoutDimensionUnit::Point && height.value > 0 ? NQValue::real(height.value)
                                                                           : NQValue::integer(0);
}

NQValue loadTabStripHeight(const NQValue& value, NQObjectType styleObjectType) {
    // A value with no text form sets no height at all, which differs from a text that gives the
    // height 0.
    const auto text = NQUtilities::stringFromObject(value);
    if (!text) {
        return NQValue();
    }
    // The value is passed on as text, and the callback can ignore its argument since it parses
    // that same text. It captures the local by reference, so it must run before this function
    // returns.
    return Helper::loadDesignSystemToken(NQValue::string(*text), styleObjectType,
                                         [&text](const NQValue&) { return heightOfText(*text); });
}

// One conversion shared by the three strip colours, so that their token texts are parsed alike.
constexpr auto colorToken = &NQStyleTokenTextParsedBy<NQColorObject::valueFromColorValue>;

// Each row holds a property, its metadata key, its loader and its token conversion. The key is the
// name used in the metadata and need not resemble the property's name, as "line_color" for the
// separator shows.
constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameSelectedTabPageClass, "ThemeSelectedTabPageClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameUnselectedTabPageClass, "ThemeUnselectedTabPageClassReference",
     &Helper::loadFilteredNoneReferenceProperty, &NQThemeClassProperties::classReferenceToken},
    {NQStyleClassPropertyNameTabsPosition, "tabs_position", &loadTabsPosition, &tabsPositionToken},
    {NQStyleClassPropertyNameTabsStripSeparatorColor, "line_color", &Helper::loadColorProperty, colorToken},
    {NQStyleClassPropertyNameTabsStripIndicatorColor, "tab_strip_indicator_color", &Helper::loadColorProperty,
     colorToken},
    {NQStyleClassPropertyNameTabsStripBackgroundColor, "tab_strip_background_color",
     &Helper::loadColorProperty, colorToken},
    {NQStyleClassPropertyNameTabsStripHeight, "tab_strip_height", &loadTabStripHeight, &heightOfText},
};

// The indicator colour, background colour and height have no entry, so their getters must cope
// with a missing value. The 0 for the position is NQThemeClassTabPosition::Default written as its
// stored code and must stay in step with the enum.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameSelectedTabPageClass, &Default::text<NQThemeClassTabPage_SelectedFullName>},
    {NQStyleClassPropertyNameUnselectedTabPageClass, &Default::text<NQThemeClassTabPage_UnselectedFullName>},
    {NQStyleClassPropertyNameTabsPosition, &Default::code<0>},
    {NQStyleClassPropertyNameTabsStripSeparatorColor, &Default::color<&NQSystemColor::opaqueSeparatorColor>},
};

} // namespace

const NQThemeClassKind& NQThemeClassTab::themeClassKind() {
    // Declared before the kind, which keeps its address, and static so that it outlives the call.
    static const NQThemeClassProperties properties(rows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassContainerBase::staticClassName(),
                                       .fullName = NQThemeClassTabFullName,
                                       .type = NQThemeClassType::Tab,
                                       .make = &make<NQThemeClassTab>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &properties,
                                       .defaults = defaults};
    return kind;
}

std::shared_ptr<NQStyleClass>
NQThemeClassTab::selectedTabPageClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameSelectedTabPageClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassTab::unselectedTabPageClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameUnselectedTabPageClass, styleClass, resolver);
}

// The fallback is the caller's, so a caller can tell apart or choose what an unset position means.
NQThemeClassTabPosition
NQThemeClassTab::tabsPositionFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& resolver,
                                            NQThemeClassTabPosition unresolvedDefault) {
    const auto code =
        Helper::typedProperty<uint8_t>(NQStyleClassPropertyNameTabsPosition, styleClass, resolver);
    // The cast back to the enum relies on positionOfText and the defaults table producing just the
    // codes 0 and 1. A new position needs its code there and in the enum.
    return code ? static_cast<NQThemeClassTabPosition>(*code) : unresolvedDefault;
}

std::optional<NQColor>
NQThemeClassTab::tabStripSeparatorColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameTabsStripSeparatorColor, styleClass, resolver);
}

std::optional<NQColor>
NQThemeClassTab::tabStripIndicatorColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameTabsStripIndicatorColor, styleClass, resolver);
}

std::optional<NQColor>
NQThemeClassTab::tabStripBackgroundColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameTabsStripBackgroundColor, styleClass, resolver);
}

double NQThemeClassTab::tabStripHeightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver, double unresolvedDefault) {
    // The fallback replaces a missing height only: with an unresolvedDefault of 44, a stored 0
    // still gives 0.
    return Helper::numberProperty(NQStyleClassPropertyNameTabsStripHeight, styleClass, resolver)
        .value_or(unresolvedDefault);
}

// Looks the page up from this theme class, under the property name that
// selectedTabPageClassFromStyleClass uses for a bare style class.
std::shared_ptr<NQThemeClass> NQThemeClassTab::selectedTabPageClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameSelectedTabPageClass);
}

std::shared_ptr<NQThemeClass> NQThemeClassTab::unselectedTabPageClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameUnselectedTabPageClass);
}

NQThemeClassTabPosition NQThemeClassTab::tabsPosition() const {
    return tabsPositionFromStyleClass(styleClass(), propertyDefaultResolver(),
                                      NQThemeClassTabPosition::Default);
}

// The lookup with defaults already names this system colour; the fallback repeats it so that the
// result need not be optional. Change both places together.
NQColor NQThemeClassTab::tabStripSeparatorColor() const {
    return tabStripSeparatorColorResolvingToDefaultValue(true).value_or(
        NQSystemColor::opaqueSeparatorColor());
}

// The flag decides whether the default resolver takes part, so passing false lets a caller ask for
// a colour without the kind's defaults.
std::optional<NQColor> NQThemeClassTab::tabStripSeparatorColorResolvingToDefaultValue(bool resolve) const {
    return tabStripSeparatorColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQColor> NQThemeClassTab::tabStripIndicatorColorResolvingToDefaultValue(bool resolve) const {
    return tabStripIndicatorColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

std::optional<NQColor> NQThemeClassTab::tabStripBackgroundColorResolvingToDefaultValue(bool resolve) const {
    return tabStripBackgroundColorFromStyleClass(styleClass(), propertyDefaultResolverIf(resolve));
}

// The defaults table has no height, so the 0 passed here is what an unset height comes to.
double NQThemeClassTab::tabStripHeight() const {
    return tabStripHeightFromStyleClass(styleClass(), propertyDefaultResolver(), 0);
}
