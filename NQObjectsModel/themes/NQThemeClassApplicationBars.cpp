#include "NQObjectsModel/themes/NQThemeClassApplicationBars.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadowHelper.h"
#include "NQObjectsModel/themes/NQThemeClassKindSupport.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"
#include "NQObjectsModel/themes/NQUIKitConstants.h"

#include <algorithm>
#include <array>

NQ_REGISTER_CODING_CLASS(NQThemeClassApplicationBars)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassApplicationBars)

namespace {

using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;
using Own = NQThemeClassProperties;
using Helper = NQStyleClassHelper;

constexpr std::array<std::string_view, 4> largeTitleModeWords = {"automatic", "inherit", "always", "never"};

NQValue largeTitleModeOfText(const NQValue& text) {
    const auto word = std::ranges::find(largeTitleModeWords, text.stringView());
    return word == largeTitleModeWords.end()
               ? NQValue()
               : NQValue::unsignedInteger(static_cast<uint64_t>(word - largeTitleModeWords.begin()));
}

NQValue loadLargeTitleMode(const NQValue& value, NQObjectType styleObjectType) {
    const std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    return text ? Helper::loadDesignSystemToken(NQValue::string(*text), styleObjectType, largeTitleModeOfText)
                : NQValue();
}

constexpr NQStylePropertyRow ownRows[] = {
    {NQStyleClassPropertyNameApplicationBarTitleImage, "title_image", &Own::loadImageReferenceProperty,
     &Own::imageNameToken},
    {NQStyleClassPropertyNameApplicationBarLargeTitleMode, "application_bar_large_title_mode",
     &loadLargeTitleMode, &NQStyleTokenTextParsedBy<largeTitleModeOfText>},
    {NQStyleClassPropertyNameDefaultButtonClass, "application_bar_default_button_class",
     &Helper::loadFilteredNoneReferenceProperty, &Own::classReferenceToken},
    {NQStyleClassPropertyNameBackButtonClass, "application_bar_back_button_class",
     &Helper::loadFilteredNoneReferenceProperty, &Own::classReferenceToken},
    {NQStyleClassPropertyNameBackButtonImage, "application_bar_back_button_image",
     &Own::loadImageReferenceProperty, &Own::imageNameToken},
    {NQStyleClassPropertyNameBackButtonText, "application_bar_back_button_text", &Helper::loadStringProperty,
     &NQStyleTokenText},
};

constexpr Kind::PropertyGroup groups[] = {
    &Kind::group<NQStyleClassWithFontHelper>,
    &Kind::group<NQStyleClassWithBackgroundHelper>,
    &Kind::group<NQStyleClassWithShadowHelper>,
};

// A bar lies flat on a transparent background without an image; any other
// bar is raised.
NQValue defaultElevation(const std::shared_ptr<NQStyleClass>& styleClass) {
    const auto resolver = NQThemeClassApplicationBars::appBarPropertyDefaultResolver(styleClass);
    const auto color = Helper::colorProperty(NQStyleClassPropertyNameBackgroundColor, styleClass, resolver);
    const bool flat = color && color->alpha == 0 &&
                      !Helper::stringProperty(NQStyleClassPropertyNameBackgroundImage, styleClass, resolver);
    return NQValue::integer(flat ? 0 : 4);
}

constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameElevation, &defaultElevation},
    {NQStyleClassPropertyNameBackgroundImageMode, &Default::code<0>},
    {NQStyleClassPropertyNameFontSize, &Default::number<&NQUIKitConstants::UIFontSystemFontSize>},
    {NQStyleClassPropertyNameFontWeight, &Default::code<3>},
    {NQStyleClassPropertyNameFontStyle, &Default::code<0>},
    {NQStyleClassPropertyNameFontCategory, &Default::code<0>},
};

class ApplicationBarsDefaultResolver final : public NQStyleClassPropertyDefaultResolver {
public:
    NQValue styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  NQStyleClassPropertyName name) const override {
        return NQThemeClassApplicationBars::themeClassKind().defaultValue(styleClass, name);
    }
};

} // namespace

const NQThemeClassKind& NQThemeClassApplicationBars::themeClassKind() {
    static const NQThemeClassProperties own(ownRows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClass::staticClassName(),
                                       .fullName = NQThemeClassApplicationBarsFullName,
                                       .type = NQThemeClassType::ApplicationBars,
                                       .make = &make<NQThemeClassApplicationBars>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &own,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}

NQThemeClassApplicationBars::Resolver NQThemeClassApplicationBars::appBarDefaultResolver() {
    static const Resolver resolver = std::make_shared<ApplicationBarsDefaultResolver>();
    return resolver;
}

NQThemeClassApplicationBars::Resolver
NQThemeClassApplicationBars::appBarPropertyDefaultResolver(const std::shared_ptr<NQStyleClass>& styleClass) {
    return std::dynamic_pointer_cast<NQThemeClass>(styleClass)
               ? Helper::propertyDefaultResolver(styleClass, nullptr)
               : appBarDefaultResolver();
}

std::optional<std::string>
NQThemeClassApplicationBars::titleImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver) {
    return Helper::stringProperty(NQStyleClassPropertyNameApplicationBarTitleImage, styleClass, resolver,
                                  nullptr, Own::isNonEmpty);
}

std::optional<std::string>
NQThemeClassApplicationBars::backButtonImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                           const Resolver& resolver) {
    return Helper::stringProperty(NQStyleClassPropertyNameBackButtonImage, styleClass, resolver, nullptr,
                                  Own::isNonEmpty);
}

NQApplicationBarsLargeTitleMode
NQThemeClassApplicationBars::largeTitleModeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver,
                                                          NQApplicationBarsLargeTitleMode unresolvedDefault) {
    return Helper::codeProperty(NQStyleClassPropertyNameApplicationBarLargeTitleMode, styleClass, resolver,
                                NQApplicationBarsLargeTitleMode::Never)
        .value_or(unresolvedDefault);
}

std::shared_ptr<NQStyleClass>
NQThemeClassApplicationBars::defaultButtonClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameDefaultButtonClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass>
NQThemeClassApplicationBars::backButtonClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                           const Resolver& resolver) {
    return Helper::styleClassProperty(NQStyleClassPropertyNameBackButtonClass, styleClass, resolver);
}

std::optional<std::string>
NQThemeClassApplicationBars::backButtonTextFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver) {
    const auto text = Helper::stringProperty(NQStyleClassPropertyNameBackButtonText, styleClass, resolver);
    return text ? NQResources::translationFor(text) : std::nullopt;
}

std::shared_ptr<NQThemeClass> NQThemeClassApplicationBars::defaultButtonThemeClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameDefaultButtonClass);
}

std::shared_ptr<NQThemeClass> NQThemeClassApplicationBars::backButtonThemeClass() const {
    return NQReferencedThemeClass(*this, NQStyleClassPropertyNameBackButtonClass);
}
