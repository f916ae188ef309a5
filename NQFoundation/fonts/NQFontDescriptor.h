#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The symbolic traits of a font (the platform's bits).
inline constexpr uint32_t NQFontSymbolicTraitItalic = 1u << 0;
inline constexpr uint32_t NQFontSymbolicTraitBold = 1u << 1;
// The face drawn for user interfaces: a family's sibling named "<family> UI"
// where one is installed, the face itself otherwise.
inline constexpr uint32_t NQFontSymbolicTraitUIOptimized = 1u << 12;

// What describes a font: the attributes a host makes a font from. A face
// found among the fonts has its PostScript name, family, symbolic traits,
// weight and slant; a descriptor made from attributes may have fewer.
struct NQFontDescriptor {
    std::optional<std::string> name; // the PostScript name of a face
    std::optional<std::string> family;
    double pointSize = 0;
    uint32_t symbolicTraits = 0;
    // The traits attribute: weight on the OpenType scale (400 regular),
    // slant 0 upright and 1 italic or oblique.
    std::optional<double> weight;
    std::optional<double> slant;

    bool hasSymbolicTraits(uint32_t traits) const { return (symbolicTraits & traits) == traits; }

    // The faces whose PostScript name or full name is exactly the name;
    // those of a family that it names exactly. Faces closest to the regular
    // one (weight, then upright, then width) come first, then by name.
    static std::vector<NQFontDescriptor> matchingFontDescriptorsWithName(std::string_view name);
    static std::vector<NQFontDescriptor> matchingFontDescriptorsWithFamily(std::string_view family);

    // The face of the system family for a text style (NQFontMappings.h), at
    // its size; any other text style, the empty one included, is the body's.
    static NQFontDescriptor preferredFontDescriptorWithTextStyle(std::string_view textStyle);

    // The face of the family with exactly the italic and bold traits asked
    // for (this face when it has them), at this size, and its UI-optimised
    // sibling when that trait is asked for; none when the family has no such face.
    std::optional<NQFontDescriptor> fontDescriptorWithSymbolicTraits(uint32_t traits) const;

    bool operator==(const NQFontDescriptor&) const = default;
};
