/*
 * Loads and reads the background properties of a style class. The table backgroundRows ties each
 * property name to its key, a loader for the raw value and a parser for token text, and rows()
 * hands that table to the base helper. The static getters work on the stored side: they pass the
 * class, the default resolver and, where they take them, the overrides to the base class's
 * lookups. The image mode is stored as a one-byte number, so modeOfText, which writes it, and
 * backgroundImageMode, which reads it, must keep to the same form.
 */
#include "NQObjectsModel/styles/NQStyleClassWithBackgroundHelper.h"

#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"

namespace {

using Helper = NQStyleClassWithBackgroundHelper;

// Text that does not parse as the name of an image object gives an empty NQValue rather than an
// empty string.
NQValue imageNameFromValue(const NQValue& value) {
    const auto name = NQObjectHelper::parseObjectNameOfTypeEnum(NQObjectType::Image, value);
    return name ? NQValue::string(*name) : NQValue();
}

// The match is exact and case-sensitive: "tile" gives Tile, while "Tile" gives Default. No text is
// refused, so empty text gives Default too.
NQValue modeOfText(std::string_view text) {
    return NQValue::unsignedInteger(
        static_cast<uint8_t>(text == "tile" ? NQBackgroundImageMode::Tile : NQBackgroundImageMode::Default));
}

NQValue loadImage(const NQValue& value, NQObjectType styleObjectType) {
    return Helper::loadObjectReferenceProperty(NQObjectType::Image, value, styleObjectType);
}

// Any non-empty text: "tile" exactly or another mode.
NQValue loadMode(const NQValue& value, NQObjectType styleObjectType) {
    // Values without usable text must stop here, because modeOfText would turn empty text into
    // Default and the mode would then look as if it had been set.
    const std::optional<std::string> text = NQUtilities::nonEmptyStringFromObject(value);
    if (!text) {
        return {};
    }
    // The parser given to the token loader takes an NQValue, so the lambda unwraps the text for
    // modeOfText. The table row names the same function for token text, which keeps both mappings
    // alike.
    return Helper::loadDesignSystemToken(NQValue::string(*text), styleObjectType,
                                         [](const NQValue& mode) { return modeOfText(mode.stringView()); });
}

// The keys do not follow one pattern: the highlighted colour has "background" in its key, the
// highlighted image does not.
constexpr NQStylePropertyRow backgroundRows[] = {
    {NQStyleClassPropertyNameBackgroundColor, "background_color", &Helper::loadColorProperty,
     &NQStyleTokenTextParsedBy<NQColorObject::valueFromColorValue>},
    {NQStyleClassPropertyNameHighlightedBackgroundColor, "highlighted_background_color",
     &Helper::loadColorProperty, &NQStyleTokenTextParsedBy<NQColorObject::valueFromColorValue>},
    {NQStyleClassPropertyNameBackgroundImage, "background_image", &loadImage,
     &NQStyleTokenTextParsedBy<imageNameFromValue>},
    {NQStyleClassPropertyNameHighlightedBackgroundImage, "highlighted_image", &loadImage,
     &NQStyleTokenTextParsedBy<imageNameFromValue>},
    {NQStyleClassPropertyNameBackgroundImageMode, "background_image_mode", &loadMode, &modeOfText},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithBackgroundHelper)

const NQStyleClassWithBackgroundHelper& NQStyleClassWithBackgroundHelper::shared() {
    static const NQStyleClassWithBackgroundHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithBackgroundHelper::rows() const {
    // The array has static storage, so the span stays valid after the call.
    return backgroundRows;
}

std::optional<NQColor> NQStyleClassWithBackgroundHelper::backgroundColorFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    return colorProperty(NQStyleClassPropertyNameBackgroundColor, styleClass, resolver, overrides);
}

std::optional<NQColor> NQStyleClassWithBackgroundHelper::highlightedBackgroundColorFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    return colorProperty(NQStyleClassPropertyNameHighlightedBackgroundColor, styleClass, resolver, overrides);
}

std::optional<std::string> NQStyleClassWithBackgroundHelper::backgroundImageFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    return stringProperty(NQStyleClassPropertyNameBackgroundImage, styleClass, resolver, overrides);
}

std::optional<std::string> NQStyleClassWithBackgroundHelper::highlightedBackgroundImageFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, const Overrides& overrides) {
    return stringProperty(NQStyleClassPropertyNameHighlightedBackgroundImage, styleClass, resolver,
                          overrides);
}

NQBackgroundImageMode NQStyleClassWithBackgroundHelper::backgroundImageModeFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    // No overrides are passed here, so a caller that has some must use backgroundImageMode
    // instead.
    return backgroundImageMode(styleClass, resolver).value_or(NQBackgroundImageMode::Unset);
}

std::optional<NQBackgroundImageMode>
NQStyleClassWithBackgroundHelper::backgroundImageMode(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver, const Overrides& overrides) {
    const auto code =
        typedProperty<uint8_t>(NQStyleClassPropertyNameBackgroundImageMode, styleClass, resolver, overrides);
    return code ? std::optional(static_cast<NQBackgroundImageMode>(*code)) : std::nullopt;
}

std::shared_ptr<NQStyleClassWithBackground> NQStyleClassWithBackgroundHelper::styleClassWithBackgroundFrom(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    // The wrapper type holds the class and the resolver strongly, so an object made from it keeps
    // both alive.
    return styleClassWithInterface<NQStyleClassWithBackground, NQStyleClassWithBackgroundWrapper>(styleClass,
                                                                                                  resolver);
}
