#include "NQObjectsModel/themes/NQThemeClassApplication.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassApplication)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassApplication)

namespace {

using Own = NQThemeClassProperties;
using Helper = NQStyleClassHelper;

constexpr auto colorToken = &NQStyleTokenTextParsedBy<NQColorObject::valueFromColorValue>;

constexpr NQStylePropertyRow ownRows[] = {
    {NQStyleClassPropertyNameDatePickerImage, "datepicker_image", &Own::loadImageReferenceProperty,
     &Own::imageNameToken},
    {NQStyleClassPropertyNamePromptImage, "prompt_image", &Own::loadImageReferenceProperty,
     &Own::imageNameToken},
    {NQStyleClassPropertyNameApplicationPrimaryColor, "primary_color", &Helper::loadColorProperty,
     colorToken},
    {NQStyleClassPropertyNameApplicationPrimaryColorDark, "primary_color_dark", &Helper::loadColorProperty,
     colorToken},
    {NQStyleClassPropertyNameApplicationAccentColor, "accent_color", &Helper::loadColorProperty, colorToken},
    {NQStyleClassPropertyNameApplicationActionTintColor, "action_tint_color", &Helper::loadColorProperty,
     colorToken},
};

} // namespace

const NQThemeClassKind& NQThemeClassApplication::themeClassKind() {
    static const NQThemeClassProperties own(ownRows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassBase::staticClassName(),
                                       .fullName = NQThemeClassApplicationFullName,
                                       .type = NQThemeClassType::Application,
                                       .make = &make<NQThemeClassApplication>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &own};
    return kind;
}

std::optional<std::string>
NQThemeClassApplication::datePickerImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return Helper::stringProperty(NQStyleClassPropertyNameDatePickerImage, styleClass, resolver, nullptr,
                                  Own::isNonEmpty);
}

std::optional<std::string>
NQThemeClassApplication::promptImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    return Helper::stringProperty(NQStyleClassPropertyNamePromptImage, styleClass, resolver, nullptr,
                                  Own::isNonEmpty);
}

std::optional<NQColor>
NQThemeClassApplication::primaryColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameApplicationPrimaryColor, styleClass, resolver);
}

std::optional<NQColor>
NQThemeClassApplication::primaryColorDarkFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                        const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameApplicationPrimaryColorDark, styleClass, resolver);
}

std::optional<NQColor>
NQThemeClassApplication::accentColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameApplicationAccentColor, styleClass, resolver);
}

std::optional<NQColor>
NQThemeClassApplication::actionTintColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return Helper::colorProperty(NQStyleClassPropertyNameApplicationActionTintColor, styleClass, resolver);
}
