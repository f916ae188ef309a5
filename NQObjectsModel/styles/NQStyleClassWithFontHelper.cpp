/*
 * Reads the text properties of a style class and builds a font from them. Single values come from
 * typed lookups that ask the class and then, when there is one, the resolver, passing over values
 * that fail a check. The font takes a longer path: fontDescriptorsFromStyleClass collects the
 * class's own values, fills the gaps from the defaults, drops defaults that would spoil a full
 * font name or a text style, and then sets the size. It returns two descriptors, and the two font
 * functions each turn one of them into a font.
 */
#include "NQObjectsModel/styles/NQStyleClassWithFontHelper.h"

#include "NQFoundation/fonts/NQFontMappings.h"
#include "NQFoundation/fonts/NQFontMetrics.h"
#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

using Helper = NQStyleClassWithFontHelper;

constexpr auto colorToken = &NQStyleTokenTextParsedBy<NQColorObject::valueFromColorValue>;

// Weight, style and category use the same parser for theme values and for token text, so a keyword
// gives the same code from either source. Family and decoration are kept as plain text and are
// checked only when they are read.
constexpr NQStylePropertyRow fontRows[] = {
    {NQStyleClassPropertyNameForeColor, "color", &Helper::loadColorProperty, colorToken},
    {NQStyleClassPropertyNameHighlightedForeColor, "highlighted_color", &Helper::loadColorProperty,
     colorToken},
    {NQStyleClassPropertyNameFontSize, "font_size", &Helper::loadMeasureNumberProperty,
     &NQStyleTokenTextParsedBy<NQThemeHelper::numberFromMeasuredValue>},
    {NQStyleClassPropertyNameFontWeight, "font_weight",
     &Helper::loadParsedProperty<NQThemeHelper::fontWeightFromValue>,
     &NQStyleTokenTextParsedBy<NQThemeHelper::fontWeightFromValue>},
    {NQStyleClassPropertyNameFontStyle, "font_style",
     &Helper::loadParsedProperty<NQThemeHelper::fontStyleFromValue>,
     &NQStyleTokenTextParsedBy<NQThemeHelper::fontStyleFromValue>},
    {NQStyleClassPropertyNameFontCategory, "font_category",
     &Helper::loadParsedProperty<NQThemeHelper::fontCategoryFromValue>,
     &NQStyleTokenTextParsedBy<NQThemeHelper::fontCategoryFromValue>},
    {NQStyleClassPropertyNameFontFamily, "font_family", &Helper::loadStringProperty, &NQStyleTokenText},
    {NQStyleClassPropertyNameFontTextDecoration, "text_decoration", &Helper::loadStringProperty,
     &NQStyleTokenText},
    {NQStyleClassPropertyNameFontInviteMessageColor, "invitemessage_color", &Helper::loadColorProperty,
     colorToken},
};

constexpr std::string_view strikeThrough = "line-through";

// A code of the kind (up to the last) or Unset, which a class stores for an
// empty keyword; any other number is none and the next source is asked.
template <typename Code>
std::optional<Code> keywordCode(NQStyleClassPropertyName name,
                                const std::shared_ptr<NQStyleClass>& styleClass,
                                const Helper::Resolver& resolver, Code last) {
    // Unset has a test of its own, so it need not lie in the range up to last. Because it is
    // accepted, it ends the search: a class that stores Unset hides the keyword a later source
    // sets.
    const auto code =
        Helper::typedProperty<uint8_t>(name, styleClass, resolver, nullptr, [last](const uint8_t& value) {
            return value <= static_cast<uint8_t>(last) || value == static_cast<uint8_t>(Code::Unset);
        });
    return code ? std::optional(static_cast<Code>(*code)) : std::nullopt;
}

template <typename Code> std::optional<Code> unlessUnset(const std::optional<Code>& code) {
    // An empty optional never equals Unset, so a missing code passes through unchanged and both
    // cases end as none.
    return code == Code::Unset ? std::nullopt : code;
}

// The check for a family name: an empty one is passed over as if it were not set.
bool nonEmpty(const std::string& text) {
    return !text.empty();
}

// The values a font is made from, as one source (or several) gives them.
struct FontValues {
    std::optional<std::string> family;
    std::optional<NQFontWeightType> weight;
    std::optional<NQFontStyleType> style;
    std::optional<NQFontCategoryType> category;
    // 0 stands for not set, so this field needs no optional.
    double size = 0;
};

// The null resolver keeps every lookup to the class itself. Mixing in defaults here would make
// them look like the class's own values and break the hasOwn test of the caller.
FontValues ownValues(const std::shared_ptr<NQStyleClass>& styleClass) {
    if (!styleClass) {
        return {};
    }
    return {Helper::fontFamilyFromStyleClass(styleClass, nullptr), Helper::fontWeight(styleClass, nullptr),
            Helper::fontStyle(styleClass, nullptr), Helper::fontCategory(styleClass, nullptr),
            Helper::fontSizeFromStyleClass(styleClass, nullptr, 0)};
}

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithFontHelper)

const NQStyleClassWithFontHelper& NQStyleClassWithFontHelper::shared() {
    static const NQStyleClassWithFontHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithFontHelper::rows() const {
    return fontRows;
}

// The first descriptor of the pair is either none or equal to the second, and it is present only
// when the class sets a font value. Both come from the completed values, so the first is not
// limited to what the class itself says.
std::pair<std::optional<NQFontDescriptor>, std::optional<NQFontDescriptor>>
NQStyleClassWithFontHelper::fontDescriptorsFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver) {
    const FontValues own = ownValues(styleClass);
    // A class whose only font values are Unset keywords or a size of 0 counts as having none,
    // because ownValues reports those as not set.
    const bool hasOwn =
        styleClass && (own.family || own.weight || own.style || own.category || own.size != 0);
    if (!resolver && !hasOwn) {
        return {};
    }
    // Without a resolver the own values stand as they are, gaps included.
    FontValues resolved = own;
    if (resolver) {
        // The family of the defaults is asked without the class.
        resolved.family = own.family ? own.family : fontFamilyFromStyleClass(nullptr, resolver);
        // The null class makes the resolver the only source. A keyword the class stores as Unset
        // has already become none in own, so the default fills it here, whereas fontWeight asked
        // with class and resolver together answers none.
        resolved.weight = own.weight ? own.weight : fontWeight(nullptr, resolver);
        resolved.style = own.style ? own.style : fontStyle(nullptr, resolver);
        resolved.category = own.category ? own.category : fontCategory(nullptr, resolver);
    }
    // True only for an explicit None; a missing category is treated like a text style. Say the
    // class sets no size and the defaults give 14: with None the size becomes 14, with Caption2 or
    // no category it stays 0 and the descriptor's own size is kept.
    const bool noTextStyle = resolved.category == NQFontCategoryType::None;
    // The defaults' size counts only for a font without a text style: a text style has its own.
    resolved.size = own.size != 0             ? own.size
                    : noTextStyle && resolver ? fontSizeFromStyleClass(nullptr, resolver, 0)
                                              : 0;

    std::optional<NQFontWeightType> weight = resolved.weight;
    std::optional<NQFontStyleType> style = resolved.style;
    // Any hyphen counts, whether the family comes from the class or from the defaults. For
    // "Sample-Bold" with a default weight of Normal, the weight passed on is none, so the default
    // cannot undo the bold; a weight set by the class still applies.
    if (resolved.family && resolved.family->find('-') != std::string::npos) {
        // A full font name already names its weight and style.
        weight = own.weight;
        style = own.style;
    } else if (!noTextStyle) {
        // Defaulted "normal" values do not override the text style's own weight and slant.
        if (!own.weight && weight == NQFontWeightType::Normal) {
            // Only a Normal from the defaults is dropped. A default of Black stays, and so does a
            // Normal the class sets itself, which can then override a heavier text style.
            weight.reset();
        }
        // Judged apart from the weight: a class that sets only Italic keeps it and still loses a
        // defaulted Normal weight.
        if (!own.style && style == NQFontStyleType::Normal) {
            style.reset();
        }
    }

    if (const auto described =
            NQThemeHelper::fontDescriptor(resolved.category, resolved.family, weight, style)) {
        // A size of 0 means that nobody chose one, so the descriptor is left as it was made;
        // setting 0 would wipe out its size.
        const NQFontDescriptor descriptor =
            resolved.size > 0 ? preferredFontForCategory(resolved.category, resolved.size, *described)
                              : *described;
        // A class that sets only a weight gets the full descriptor in both places, with the family
        // and the rest from the defaults. One that sets nothing gets it only as the second.
        return {hasOwn ? std::optional(descriptor) : std::nullopt, descriptor};
    }
    // The base for the case where family, category, weight and style made no descriptor. From here
    // on a size alone can still give a font.
    const NQFontDescriptor preferred = NQFontDescriptor::preferredFontDescriptorWithTextStyle("");
    // The class's own size comes first and fills both places, since the font then rests on a value
    // of the class.
    if (hasOwn && own.size > 0) {
        const NQFontDescriptor descriptor = preferredFontForCategory(resolved.category, own.size, preferred);
        return {descriptor, descriptor};
    }
    // An own size above 0 has already returned, so this one is from the defaults, which implies
    // category None. The first place stays none even if the class sets other values, as none of
    // them shaped this descriptor.
    if (resolved.size > 0) {
        return {std::nullopt, preferredFontForCategory(resolved.category, resolved.size, preferred)};
    }
    return {};
}

NQFontDescriptor
NQStyleClassWithFontHelper::preferredFontForCategory(std::optional<NQFontCategoryType> category, double size,
                                                     const NQFontDescriptor& descriptor) {
    // Works on a copy; the caller's descriptor keeps its size.
    NQFontDescriptor sized = descriptor;
    // The plain size holds unless a text style replaces it below. Without a category a size of 17
    // stays 17, whatever text size the user prefers.
    sized.pointSize = size;
    const auto textStyle =
        category ? UIFontTextStyleFromNQFontCategory(static_cast<uint8_t>(*category)) : std::nullopt;
    if (textStyle) {
        sized.pointSize = NQFontMetrics(*textStyle).scaledValueForValue(size);
    }
    return sized;
}

std::optional<NQFont>
NQStyleClassWithFontHelper::fontFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                               const Resolver& resolver) {
    const auto descriptor = fontDescriptorsFromStyleClass(styleClass, resolver).second;
    return descriptor ? std::optional(NQFont::fontWithDescriptor(*descriptor, 0)) : std::nullopt;
}

// The resolver still matters here: it completes the font, but it cannot make one appear for a
// class without font values.
std::optional<NQFont> NQStyleClassWithFontHelper::fontWithNonDefaultValuesFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    const auto descriptor = fontDescriptorsFromStyleClass(styleClass, resolver).first;
    return descriptor ? std::optional(NQFont::fontWithDescriptor(*descriptor, 0)) : std::nullopt;
}

std::optional<NQColor>
NQStyleClassWithFontHelper::foreColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver) {
    return colorProperty(NQStyleClassPropertyNameForeColor, styleClass, resolver);
}

std::optional<NQColor> NQStyleClassWithFontHelper::highlightedForeColorFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return colorProperty(NQStyleClassPropertyNameHighlightedForeColor, styleClass, resolver);
}

std::optional<NQColor> NQStyleClassWithFontHelper::fontInviteMessageColorFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return colorProperty(NQStyleClassPropertyNameFontInviteMessageColor, styleClass, resolver);
}

double NQStyleClassWithFontHelper::fontSizeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver,
                                                          double unresolvedDefault) {
    // The isLength check rejects a value during the search, so an unusable size in the class does
    // not hide a good one from the resolver.
    return numberProperty(NQStyleClassPropertyNameFontSize, styleClass, resolver, nullptr, isLength)
        .value_or(unresolvedDefault);
}

NQFontWeightType
NQStyleClassWithFontHelper::fontWeightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver,
                                                     NQFontWeightType unresolvedDefault) {
    // Black is the highest code let through, here and in fontWeight. A weight added after it would
    // be passed over until both limits are raised; the same holds for Italic in the style pair and
    // Caption2 in the category pair.
    return keywordCode(NQStyleClassPropertyNameFontWeight, styleClass, resolver, NQFontWeightType::Black)
        .value_or(unresolvedDefault);
}

std::optional<NQFontWeightType>
NQStyleClassWithFontHelper::fontWeight(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver) {
    return unlessUnset(
        keywordCode(NQStyleClassPropertyNameFontWeight, styleClass, resolver, NQFontWeightType::Black));
}

NQFontStyleType
NQStyleClassWithFontHelper::fontStyleFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver,
                                                    NQFontStyleType unresolvedDefault) {
    return keywordCode(NQStyleClassPropertyNameFontStyle, styleClass, resolver, NQFontStyleType::Italic)
        .value_or(unresolvedDefault);
}

std::optional<NQFontStyleType>
NQStyleClassWithFontHelper::fontStyle(const std::shared_ptr<NQStyleClass>& styleClass,
                                      const Resolver& resolver) {
    return unlessUnset(
        keywordCode(NQStyleClassPropertyNameFontStyle, styleClass, resolver, NQFontStyleType::Italic));
}

NQFontCategoryType
NQStyleClassWithFontHelper::fontCategoryFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver,
                                                       NQFontCategoryType unresolvedDefault) {
    return keywordCode(NQStyleClassPropertyNameFontCategory, styleClass, resolver,
                       NQFontCategoryType::Caption2)
        .value_or(unresolvedDefault);
}

std::optional<NQFontCategoryType>
NQStyleClassWithFontHelper::fontCategory(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver) {
    return unlessUnset(keywordCode(NQStyleClassPropertyNameFontCategory, styleClass, resolver,
                                   NQFontCategoryType::Caption2));
}

bool NQStyleClassWithFontHelper::fontStrikeThroughFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, bool unresolvedDefault) {
    // The whole text is compared, case included, so "underline line-through" gives false. Any
    // decoration that is found, even another one, outranks the unresolved default.
    const auto decoration = stringProperty(NQStyleClassPropertyNameFontTextDecoration, styleClass, resolver);
    return decoration ? *decoration == strikeThrough : unresolvedDefault;
}

std::optional<std::string>
NQStyleClassWithFontHelper::fontFamilyFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    // With the nonEmpty check, a class that stores an empty family falls through to the resolver
    // instead of blocking it.
    return stringProperty(NQStyleClassPropertyNameFontFamily, styleClass, resolver, nullptr, nonEmpty);
}

std::shared_ptr<NQStyleClassWithFont>
NQStyleClassWithFontHelper::styleClassWithFontFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithFont, NQStyleClassWithFontWrapper>(styleClass, resolver);
}
