/*
 * Loads, defaults and reads back the properties of image controls. The rows table ties a property
 * to its document key, to the loader for document values and to the converter for design tokens.
 * The kind row joins that table with the motion effect and dimensions groups and the defaults.
 * Getters come in pairs: a static one for a given class and resolver, and a member that passes the
 * object's own. Scale types are stored as uint8_t codes, so the loader, the token converter and
 * the getter must agree on that width.
 */
#include "NQObjectsModel/themes/NQThemeClassImage.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQStyleClassWithDimensionsHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMotionEffectHelper.h"
#include "NQObjectsModel/themes/NQThemeClassProperties.h"

NQ_REGISTER_CODING_CLASS(NQThemeClassImage)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassImage)

namespace {

using Helper = NQStyleClassHelper;
using Kind = NQThemeClassKind;
using Default = NQThemeClassDefault;

// None serves as the mark for a text that is no keyword. Such a token gives an absent value, not a
// fallback scale type, so an unknown token does not set the property.
NQValue scaleTypeToken(std::string_view tokenText) {
    const NQImageScaleType type = NQImageScaleTypeFromStringWithDefault(tokenText, NQImageScaleType::None);
    return type == NQImageScaleType::None ? NQValue() : NQValue::unsignedInteger(static_cast<uint8_t>(type));
}

// A row holds a plain function pointer with two parameters, so this wrapper binds the false that
// loadBoolProperty takes as its third.
NQValue loadLoadingIndicator(const NQValue& value, NQObjectType styleObjectType) {
    return Helper::loadBoolProperty(value, styleObjectType, false);
}

NQValue loadingIndicatorToken(std::string_view tokenText) {
    // The text is wrapped in an NQValue so that tokens go through the shared boolean conversion
    // instead of a parser of their own.
    return NQValue::boolean(NQUtilities::boolFromValue(NQValue::string(tokenText)));
}

// The columns are the property, its key in the document, the loader and the token converter.
constexpr NQStylePropertyRow rows[] = {
    {NQStyleClassPropertyNameImageScaleType, "content_mode", &NQThemeClassImage::loadScaleType,
     &scaleTypeToken},
    {NQStyleClassPropertyNamePlaceHolderImage, "placeholder_image",
     &NQThemeClassProperties::loadImageReferenceProperty, &NQThemeClassProperties::imageNameToken},
    {NQStyleClassPropertyNameShowImageLoadingIndicator, "image_loading_indicator", &loadLoadingIndicator,
     &loadingIndicatorToken},
};

constexpr Kind::PropertyGroup groups[] = {
    &Kind::group<NQStyleClassWithMotionEffectHelper>,
    &Kind::group<NQStyleClassWithDimensionsHelper>,
};

// The row with Default::none is not redundant: defaultValue() stops at the first row with the
// name, so this one keeps a colour set further up the lineage from showing through. Removing it
// would let the search go on to the base kinds.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameFontInviteMessageColor, &Default::none},
    {NQStyleClassPropertyNameImageScaleType, &Default::code<0>},
};

} // namespace

const NQThemeClassKind& NQThemeClassImage::themeClassKind() {
    // The helper comes before the kind because the kind stores its address; both are static, so
    // the pointer stays valid after the call.
    static const NQThemeClassProperties properties(rows);
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClassAttribute::staticClassName(),
                                       .fullName = NQThemeClassImageFullName,
                                       .type = NQThemeClassType::Image,
                                       .make = &make<NQThemeClassImage>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &properties,
                                       .propertyGroups = groups,
                                       .defaults = defaults};
    return kind;
}

NQValue NQThemeClassImage::loadScaleType(const NQValue& value, NQObjectType styleObjectType) {
    // The conversion is handed over as a callback that receives the plain value. It captures the
    // object type by value, since the fallback for an unknown text depends on it.
    return Helper::loadDesignSystemToken(value, styleObjectType, [styleObjectType](const NQValue& plain) {
        const auto text = NQUtilities::stringFromObject(plain);
        // A value that cannot be read as text is left absent in a theme too; the fallback below
        // applies to texts alone.
        if (!text) {
            return NQValue();
        }
        // Take the text "abc", assuming it is no keyword: in a theme it becomes
        // ScaleToFitKeepingAspect and that code is stored, while in a design system it becomes
        // None and the next step returns an absent value.
        const NQImageScaleType type = NQImageScaleTypeFromStringWithDefault(
            *text, styleObjectType == NQObjectType::DesignSystem ? NQImageScaleType::None
                                                                 : NQImageScaleType::ScaleToFitKeepingAspect);
        return type == NQImageScaleType::None ? NQValue()
                                              : NQValue::unsignedInteger(static_cast<uint8_t>(type));
    });
}

NQImageScaleType NQThemeClassImage::scaleTypeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver,
                                                            NQImageScaleType unresolvedDefault) {
    const auto code =
        Helper::typedProperty<uint8_t>(NQStyleClassPropertyNameImageScaleType, styleClass, resolver);
    // The code is cast back as it stands, so whatever stores this property must write the number
    // of a real NQImageScaleType.
    return code ? static_cast<NQImageScaleType>(*code) : unresolvedDefault;
}

std::optional<std::string>
NQThemeClassImage::placeholderImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  const Resolver& resolver) {
    auto name = Helper::stringProperty(NQStyleClassPropertyNamePlaceHolderImage, styleClass, resolver);
    // Presence is tested before the name is read, because dereferencing an empty optional is
    // undefined.
    return name && !name->empty() ? name : std::nullopt;
}

bool NQThemeClassImage::showImageLoadingIndicatorFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, bool unresolvedDefault) {
    return Helper::typedProperty<bool>(NQStyleClassPropertyNameShowImageLoadingIndicator, styleClass,
                                       resolver)
        .value_or(unresolvedDefault);
}

NQImageScaleType NQThemeClassImage::scaleType() const {
    // The fallback is the same scale type that loadScaleType gives a theme for an unknown text;
    // keep the two in step.
    return scaleTypeFromStyleClass(styleClass(), propertyDefaultResolver(),
                                   NQImageScaleType::ScaleToFitKeepingAspect);
}

std::optional<std::string> NQThemeClassImage::placeholderImage() const {
    return placeholderImageFromStyleClass(styleClass(), propertyDefaultResolver());
}

bool NQThemeClassImage::imageLoadingIndicator() const {
    return showImageLoadingIndicatorFromStyleClass(styleClass(), propertyDefaultResolver(), false);
}
