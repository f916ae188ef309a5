/*
 * Answers font descriptors by searching the registry's faces. Lookups by name or family filter the
 * faces, rank them and turn each match into a descriptor; the lookup by traits wants a single face
 * and takes the one already named, else the best ranked. The text style lookup fills in the system
 * family and a size, then goes through the lookup by traits. Descriptors hold copies of a face's
 * values, so they do not depend on the list afterwards.
 */
#include "NQFoundation/fonts/NQFontDescriptor.h"

#include "NQFoundation/fonts/NQFontMappings.h"
#include "NQFoundation/fonts/NQFontRegistry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The weight from which a face counts as bold: 700 and 900 do, 600 does not.
constexpr double boldWeight = 700;
constexpr double regularWeight = 400;
constexpr std::string_view uiOptimizedFamilySuffix = " UI";

struct TextStyleSize {
    std::string_view textStyle;
    double pointSize;
    bool bold;
};

// The sizes of the text styles at the default content size.
constexpr TextStyleSize textStyleSizes[] = {
    {NQFontTextStyleHeadline, 17, true},  {NQFontTextStyleSubheadline, 15, false},
    {NQFontTextStyleBody, 17, false},     {NQFontTextStyleFootnote, 13, false},
    {NQFontTextStyleCaption1, 12, false}, {NQFontTextStyleCaption2, 11, false},
};

// The bits a face must match exactly; other requested bits take no part in that comparison.
constexpr uint32_t styleTraits = NQFontSymbolicTraitItalic | NQFontSymbolicTraitBold;

uint32_t traitsOf(const NQFontFace& face) {
    return (face.italic ? NQFontSymbolicTraitItalic : 0) |
           (face.weight >= boldWeight ? NQFontSymbolicTraitBold : 0);
}

NQFontDescriptor descriptorOf(const NQFontFace& face, double pointSize) {
    NQFontDescriptor descriptor;
    descriptor.name = face.postScriptName;
    // The first family stands for the face, so `families` must not be empty.
    descriptor.family = face.families.front();
    descriptor.pointSize = pointSize;
    descriptor.symbolicTraits = traitsOf(face);
    descriptor.weight = face.weight;
    descriptor.slant = face.italic ? 1 : 0;
    return descriptor;
}

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The faces that pass the filter, closest to the regular face first.
template <typename Filter>
std::vector<const NQFontFace*> facesWhere(const std::vector<NQFontFace>& faces, Filter filter) {
    std::vector<const NQFontFace*> matching;
    for (const NQFontFace& face : faces) {
        if (filter(face)) {
            matching.push_back(&face);
        }
    }
    const auto closeness = [](const NQFontFace* face) {
        // The fields are compared from left to right: a 400 italic (0, true) comes before a 500
        // upright (100, false). Weights 300 and 500 are equally far from 400, so the later fields
        // decide between them. The name comes last to give otherwise equal faces a fixed order.
        return std::make_tuple(std::fabs(face->weight - regularWeight), face->italic,
                               std::fabs(face->width - 100), std::string_view(face->postScriptName));
    };
    std::stable_sort(
        matching.begin(), matching.end(),
        [&closeness](const NQFontFace* a, const NQFontFace* b) { return closeness(a) < closeness(b); });
    return matching;
}

template <typename Filter> std::vector<NQFontDescriptor> descriptorsWhere(Filter filter) {
    // The matches are pointers into this list, so it is held in a local until the descriptors are
    // made.
    const auto faces = NQFontRegistry::faces();
    std::vector<NQFontDescriptor> descriptors;
    for (const NQFontFace* face : facesWhere(*faces, filter)) {
        // Size 0 leaves the size open, since a search by name or family asks for none.
        descriptors.push_back(descriptorOf(*face, 0));
    }
    return descriptors;
}

// The face of the family with exactly those italic and bold traits, the given face first.
const NQFontFace* faceWithTraits(const std::vector<NQFontFace>& faces, std::string_view family,
                                 const std::optional<std::string>& preferred, uint32_t traits) {
    const std::vector<const NQFontFace*> candidates = facesWhere(faces, [&](const NQFontFace& face) {
        // Only the first family counts here, while the search by family accepts each name a face
        // lists. The traits must be equal, not just included: asking for 0 never gives a bold
        // face.
        return face.families.front() == family && traitsOf(face) == (traits & styleTraits);
    });
    // The preferred name wins only among faces that already have the traits, so a bold face asked
    // for traits 0 gives way to a regular one.
    for (const NQFontFace* face : candidates) {
        if (preferred && face->postScriptName == *preferred) {
            return face;
        }
    }
    return candidates.empty() ? nullptr : candidates.front();
}

} // namespace

std::vector<NQFontDescriptor> NQFontDescriptor::matchingFontDescriptorsWithName(std::string_view name) {
    return descriptorsWhere([name](const NQFontFace& face) {
        return face.postScriptName == name || contains(face.fullNames, name);
    });
}

std::vector<NQFontDescriptor> NQFontDescriptor::matchingFontDescriptorsWithFamily(std::string_view family) {
    return descriptorsWhere([family](const NQFontFace& face) { return contains(face.families, family); });
}

NQFontDescriptor NQFontDescriptor::preferredFontDescriptorWithTextStyle(std::string_view textStyle) {
    const auto style =
        std::find_if(std::begin(textStyleSizes), std::end(textStyleSizes),
                     [textStyle](const TextStyleSize& size) { return size.textStyle == textStyle; });
    // Index 2 is the body entry; reordering the table would change this fallback.
    const TextStyleSize& size = style == std::end(textStyleSizes) ? textStyleSizes[2] : *style;
    NQFontDescriptor descriptor;
    descriptor.family = NQFontRegistry::systemFontFamily();
    descriptor.pointSize = size.pointSize;
    const uint32_t traits = size.bold ? NQFontSymbolicTraitBold : 0;
    if (descriptor.family) {
        if (auto face = descriptor.fontDescriptorWithSymbolicTraits(traits)) {
            return *face;
        }
    }
    // With no family or no fitting face, the descriptor still tells family, size and traits, and
    // NQFontGlyphMetrics reads the weight from the bold trait when none is set.
    descriptor.symbolicTraits = traits;
    return descriptor;
}

std::optional<NQFontDescriptor> NQFontDescriptor::fontDescriptorWithSymbolicTraits(uint32_t traits) const {
    if (!family) {
        return std::nullopt;
    }
    const auto faces = NQFontRegistry::faces();
    const NQFontFace* face = faceWithTraits(*faces, *family, name, traits);
    if (!face) {
        return std::nullopt;
    }
    // The sibling replaces a face already found, so a family without a fitting face of its own
    // answers none even if its sibling has one. For "Sans" the family searched is "Sans UI", with
    // the same italic and bold traits.
    if (traits & NQFontSymbolicTraitUIOptimized) {
        const std::string uiFamily = *family + std::string(uiOptimizedFamilySuffix);
        if (const NQFontFace* uiFace = faceWithTraits(*faces, uiFamily, std::nullopt, traits)) {
            face = uiFace;
        }
    }
    NQFontDescriptor descriptor = descriptorOf(*face, pointSize);
    // The other bits are handed back as asked, so the UI bit stays set even when no sibling was
    // found.
    descriptor.symbolicTraits |= traits & ~styleTraits;
    return descriptor;
}
