/*
 * Turns a theme's category, family, weight and style into a font descriptor. A family that matches
 * a font yields a face, which then goes through slant, text size and UI optimisation in that
 * order; otherwise the category's preferred descriptor is restyled through its traits. Both paths
 * end in the weight step. The name lookups run the same path with category None and keep only the
 * descriptor's name. An absent descriptor passes through to the caller, and nothing is kept here
 * between calls.
 */
#include "NQObjectsModel/themes/NQThemeHelper.h"

#include "NQFoundation/bundle/NQUndocumentedConfig.h"
#include "NQFoundation/fonts/NQFontMappings.h"
#include "NQFoundation/services/NQLog.h"
#include "NQFoundation/text/NQString.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

// The only traits carried over from a preferred descriptor when it is restyled; its other trait
// bits are left out of the request.
constexpr uint32_t styleTraits = NQFontSymbolicTraitItalic | NQFontSymbolicTraitBold;

// The modifiers of the weights 1 to 8; every other weight is "Thin".
constexpr std::array<std::string_view, 8> weightModifiers{"ExtraLight", "Light", "Normal",    "Medium",
                                                          "SemiBold",   "Bold",  "ExtraBold", "Black"};

std::optional<std::string_view> textStyleOf(NQFontCategoryType category) {
    return UIFontTextStyleFromNQFontCategory(static_cast<uint8_t>(category));
}

// Whether a descriptor's slant is the one the style asks for.
bool hasSlantOf(const NQFontDescriptor& descriptor, NQFontStyleType style) {
    return descriptor.hasSymbolicTraits(NQFontSymbolicTraitItalic) == (style == NQFontStyleType::Italic);
}

// Folds an absent code into Unset, so the lookups have a single form of "not given" to test.
template <typename Enum> Enum orUnset(std::optional<Enum> code) {
    return code.value_or(Enum::Unset);
}

// How far a candidate's name follows the caller's family: the number of the
// matched family's words it carries, one after the other, after the family
// and its separator. Never reads past the end of the name.
std::size_t wordsFollowed(std::string_view name, std::size_t start,
                          const std::vector<std::string_view>& words) {
    std::size_t followed = 0;
    for (std::string_view word : words) {
        // The length test must come first, because compare throws when start lies past the end of
        // the name. With start 4 and the words "Sans" and "Mono", "Foo-SansBold" follows one word:
        // "Sans" matches at 4, then "Mono" fails at 8.
        if (name.size() < start + word.size() || name.compare(start, word.size(), word) != 0) {
            break;
        }
        ++followed;
        start += word.size();
    }
    return followed;
}

} // namespace

std::optional<NQFontDescriptor>
NQThemeHelper::fontDescriptorForCategory(NQFontCategoryType category,
                                         const std::optional<std::string>& familyName,
                                         NQFontWeightType weight, NQFontStyleType style) {
    std::optional<NQFontDescriptor> descriptor;
    const std::optional<NQFontDescriptor> matched =
        familyName ? fontDescriptorMatchingFontName(*familyName) : std::nullopt;
    // The order matters. The slant step may swap in another face, so size and optimisation have to
    // act on its result, and the weight step after the branch compares the name of the face
    // finally chosen. A match implies that familyName is set, so it can be dereferenced here.
    if (matched) {
        descriptor = fontDescriptorBasedOnFamilyNameApplyingStyle(*matched, *familyName, style);
        descriptor = fontDescriptorBasedOnApplyingSizeFromTextStyle(*descriptor, textStyleOf(category));
        descriptor = uiOptimizedFontDescriptorFrom(*descriptor);
    } else {
        descriptor = fontDescriptorForCategory(category, weight, style);
    }
    // Also runs for the path without a family, where the weight has not been set yet; an absent
    // descriptor stays absent.
    return fontDescriptorBasedOnApplyingWeightTraitForWeight(descriptor, weight);
}

std::optional<NQFontDescriptor> NQThemeHelper::fontDescriptorForCategory(NQFontCategoryType category,
                                                                         NQFontWeightType weight,
                                                                         NQFontStyleType style) {
    const std::optional<std::string_view> textStyle = textStyleOf(category);
    const std::optional<NQFontDescriptor> descriptor =
        textStyle ? std::optional(NQFontDescriptor::preferredFontDescriptorWithTextStyle(*textStyle))
                  : std::nullopt;
    // Unset and Normal both count as upright here, so a plain request returns the preferred
    // descriptor untouched, or none when the category has no text style.
    const bool upright = style == NQFontStyleType::Unset || style == NQFontStyleType::Normal;
    if (upright && (weight == NQFontWeightType::Unset || weight == NQFontWeightType::Normal)) {
        return descriptor;
    }
    // The weight never adds the bold trait here; it is applied later as a weight value. For Italic
    // on a bold text style, traits holds bold and wanted becomes bold and italic.
    const uint32_t traits = descriptor ? descriptor->symbolicTraits & styleTraits : 0;
    uint32_t wanted = traits;
    if (style == NQFontStyleType::Italic) {
        wanted |= NQFontSymbolicTraitItalic;
    } else if (style == NQFontStyleType::Normal) {
        wanted &= ~NQFontSymbolicTraitItalic;
    }
    // Reached without a weight only for an italic request; when the text style is italic already
    // there is nothing to change.
    if (weight == NQFontWeightType::Unset && wanted == traits) {
        return descriptor;
    }
    // A category without a text style still needs a base to put traits on, so that asking for a
    // weight or a slant alone can give a descriptor.
    const NQFontDescriptor base =
        descriptor.value_or(NQFontDescriptor::preferredFontDescriptorWithTextStyle(""));
    const std::optional<NQFontDescriptor> styled = base.fontDescriptorWithSymbolicTraits(wanted);
    // A descriptor that came back without the wanted traits counts as a failure, like an absent
    // one. The retry is limited to categories with a text style, since without one the base was
    // already the descriptor it would start from.
    if (textStyle && (!styled || !styled->hasSymbolicTraits(wanted))) {
        std::optional<NQFontDescriptor> fallback =
            NQFontDescriptor::preferredFontDescriptorWithTextStyle("").fontDescriptorWithSymbolicTraits(
                wanted);
        // The retry starts from another text style, so the size is taken from the first attempt,
        // or set to 0 when that gave nothing.
        if (fallback) {
            fallback->pointSize = styled ? styled->pointSize : 0;
        }
        return fallback;
    }
    return styled;
}

std::optional<NQFontDescriptor> NQThemeHelper::fontDescriptor(std::optional<NQFontCategoryType> category,
                                                              const std::optional<std::string>& familyName,
                                                              std::optional<NQFontWeightType> weight,
                                                              std::optional<NQFontStyleType> style) {
    return fontDescriptorForCategory(orUnset(category), familyName, orUnset(weight), orUnset(style));
}

std::optional<std::string> NQThemeHelper::fontNameForFamilyName(const std::optional<std::string>& familyName,
                                                                NQFontWeightType weight,
                                                                NQFontStyleType style) {
    if (!familyName) {
        return std::nullopt;
    }
    // A family that matches nothing does not end the lookup: the path without a family then
    // supplies the name, if it finds a descriptor that has one.
    const auto descriptor = fontDescriptorForCategory(NQFontCategoryType::None, familyName, weight, style);
    return descriptor ? descriptor->name : std::nullopt;
}

std::optional<std::string> NQThemeHelper::fontName(const std::optional<std::string>& familyName,
                                                   std::optional<NQFontWeightType> weight,
                                                   std::optional<NQFontStyleType> style) {
    return fontNameForFamilyName(familyName, orUnset(weight), orUnset(style));
}

std::optional<NQFontDescriptor> NQThemeHelper::fontDescriptorMatchingFontName(std::string_view name) {
    std::vector<NQFontDescriptor> matches = NQFontDescriptor::matchingFontDescriptorsWithName(name);
    if (!matches.empty()) {
        return matches.front();
    }
    // For "Lato-Bold" the family tried is "Lato" and the face "Bold". A name with more hyphens,
    // "A-B-C", is tried as family "A" and then as "A-B".
    for (std::size_t hyphen = name.find('-'); hyphen != std::string_view::npos;
         hyphen = name.find('-', hyphen + 1)) {
        matches = NQFontDescriptor::matchingFontDescriptorsWithFamily(name.substr(0, hyphen));
        if (matches.empty()) {
            continue;
        }
        const std::string_view face = name.substr(hyphen + 1);
        const auto named =
            std::find_if(matches.begin(), matches.end(), [face](const NQFontDescriptor& match) {
                return match.name && std::string_view(*match.name).ends_with(face);
            });
        // The first family that has faces settles the search, even when no face name has the
        // wanted ending; later hyphens are then not tried. A name ending in a hyphen has an empty
        // face word, which every named face satisfies.
        return named == matches.end() ? matches.front() : *named;
    }
    return std::nullopt;
}

NQFontDescriptor NQThemeHelper::fontDescriptorBasedOnFamilyNameApplyingStyle(
    const NQFontDescriptor& descriptor, std::string_view familyName, NQFontStyleType style) {
    if (style == NQFontStyleType::Unset || hasSlantOf(descriptor, style) || !descriptor.family) {
        return descriptor;
    }
    std::vector<NQFontDescriptor> faces =
        NQFontDescriptor::matchingFontDescriptorsWithFamily(*descriptor.family);
    // A family of one face is not filtered, so that face is taken whatever its slant. In larger
    // families the filter may leave none, and the caller's descriptor is then kept.
    if (faces.size() > 1) {
        std::erase_if(faces, [style](const NQFontDescriptor& face) { return !hasSlantOf(face, style); });
    }
    std::optional<NQFontDescriptor> chosen;
    if (faces.size() == 1) {
        chosen = faces.front();
    } else if (faces.size() > 1) {
        chosen = findBestMatchingFontDescriptorForFamily(familyName, *descriptor.family, std::move(faces));
    }
    if (!chosen) {
        return descriptor;
    }
    // The faces found by family bring their own size. Restoring the caller's keeps it when no text
    // style follows to set one.
    chosen->pointSize = descriptor.pointSize;
    return *chosen;
}

std::optional<NQFontDescriptor>
NQThemeHelper::findBestMatchingFontDescriptorForFamily(std::string_view familyName,
                                                       std::string_view originalFamily,
                                                       std::vector<NQFontDescriptor> currentBestMatches) {
    if (currentBestMatches.empty()) {
        return std::nullopt;
    }
    // With equal family names no extra words can tell the faces apart, so the order of the lookup
    // decides.
    if (familyName == originalFamily) {
        return currentBestMatches.front();
    }
    // The words of the matched family after the caller's family and one separator.
    const std::size_t start = familyName.size() + 1;
    // Requiring more characters than start keeps substr within the string. For the caller's "Foo"
    // and the matched "Foo Sans", start is 4 and the words come from "Sans"; for unrelated
    // families the list is empty and only prefix and length rank the names.
    const std::vector<std::string_view> words =
        originalFamily.starts_with(familyName) && originalFamily.size() > start
            ? NQString::words(originalFamily.substr(start))
            : std::vector<std::string_view>();
    // A key per candidate, so that the order is a strict weak one: names that
    // begin with the family first, those following more words first, then the shorter.
    const auto key = [&](const NQFontDescriptor& candidate) {
        const std::string_view name = candidate.name ? std::string_view(*candidate.name) : std::string_view();
        const bool beginsWithFamily = name.starts_with(familyName);
        const std::size_t followed = beginsWithFamily ? wordsFollowed(name, start, words) : 0;
        // Smaller keys win, hence the negated prefix test and the count of words still missing,
        // which cannot go below zero. With "Foo" and "Foo Sans", "Foo-SansItalic" has the key
        // (false, 0, 14) and beats "Foo-Italic" with (false, 1, 10), although it is longer.
        return std::make_tuple(!beginsWithFamily, words.size() - followed, name.size());
    };
    // Stable, so candidates with equal keys keep the order in which they were passed in.
    std::stable_sort(
        currentBestMatches.begin(), currentBestMatches.end(),
        [&key](const NQFontDescriptor& a, const NQFontDescriptor& b) { return key(a) < key(b); });
    return currentBestMatches.front();
}

NQFontDescriptor
NQThemeHelper::fontDescriptorBasedOnApplyingSizeFromTextStyle(const NQFontDescriptor& descriptor,
                                                              std::optional<std::string_view> textStyle) {
    if (!textStyle) {
        return descriptor;
    }
    NQFontDescriptor sized = descriptor;
    // Only the size is borrowed from the preferred descriptor; the face, slant and weight remain
    // those of the matched font.
    sized.pointSize = NQFontDescriptor::preferredFontDescriptorWithTextStyle(*textStyle).pointSize;
    return sized;
}

NQFontDescriptor NQThemeHelper::uiOptimizedFontDescriptorFrom(const NQFontDescriptor& descriptor) {
    if (NQUndocumentedConfig::disableUIOptimizedFontEnforcement()) {
        return descriptor;
    }
    // The trait is added to the present ones, so a slant chosen earlier is still part of the
    // request.
    const std::optional<NQFontDescriptor> optimized = descriptor.fontDescriptorWithSymbolicTraits(
        descriptor.symbolicTraits | NQFontSymbolicTraitUIOptimized);
    if (!optimized) {
        return descriptor;
    }
    // A changed name means that another face was substituted, which is worth a log entry; a
    // descriptor without a name has nothing to compare. The optimised face is returned in either
    // case.
    if (descriptor.name && optimized->name != descriptor.name) {
        NQLog::logMessage(
            NQLog::messageWithFormat("UI optimized font changed from '%@' to '%@'. To avoid this "
                                     "behavior, add a NQDisableUIOptimizedFontEnforcement key with "
                                     "value YES to the Info.plist.",
                                     {*descriptor.name, optimized->name.value_or("")}),
            0, 4, true);
    }
    return *optimized;
}

std::optional<NQFontDescriptor> NQThemeHelper::fontDescriptorBasedOnApplyingWeightTraitForWeight(
    const std::optional<NQFontDescriptor>& descriptor, NQFontWeightType weight) {
    if (!descriptor || weight == NQFontWeightType::Unset) {
        return descriptor;
    }
    // The hyphen belongs to the test: for "Bold", the name "Lato-Bold" already has the weight and
    // is left alone, while "Lato-SemiBold" does not end in "-Bold" and gets the weight set.
    const std::string suffix = "-" + std::string(fontNameModifierFromFontWeight(weight));
    if (descriptor->name && descriptor->name->ends_with(suffix)) {
        return descriptor;
    }
    NQFontDescriptor weighted = *descriptor;
    weighted.weight = UIFontWeightFromNQFontTypeWeight(static_cast<uint8_t>(weight));
    return weighted;
}

std::string_view NQThemeHelper::fontNameModifierFromFontWeight(NQFontWeightType weight) {
    const auto code = static_cast<uint8_t>(weight);
    // The lower bound guards the subtraction, as code 0 would index before the array. Code 1 gives
    // entry 0, "ExtraLight", and code 9 is past the end and gives "Thin".
    return code >= 1 && code <= weightModifiers.size() ? weightModifiers[code - 1] : "Thin";
}
