/*
 * Translates raw metadata attributes into the small values and helper records that layout elements
 * keep. Each record reader first settles its codes or sizes, then returns null if they all match
 * the defaults, so plain elements carry no record. Alignment and expandable-bounds records come
 * from a pool keyed by their packed codes, while container layouts are built for each call.
 * Callers must therefore accept null as "defaults apply" and must not modify a pooled record,
 * since other elements may hold it.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"

#include "NQFoundation/core/NQSharedInstances.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQLayoutAlign.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAlignmentHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContainerLayoutHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementExpandableBoundsHelper.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

using ExpandableBounds = NQWorkWithLayoutElementExpandableBoundsHelper;
using ContainerLayout = NQWorkWithLayoutElementContainerLayoutHelper;

// Checks for a dictionary before looking up the key, so other metadata gives the caller's default
// without a lookup.
bool boolOf(const NQLayoutElementMetadata& metadata, NQLayoutElementMetadata::Key key, bool defaultValue) {
    return metadata.isDictionary() ? NQUtilities::boolFromValue(metadata[key], defaultValue) : defaultValue;
}

// Missing or empty text gives the same default dimension that the container layout reader later
// compares against, which is how an unset size is recognised there.
_nqLayoutDimension dimensionOf(const NQLayoutElementMetadata& metadata, NQLayoutElementMetadata::Key key) {
    const auto text = NQUtilities::nonEmptyStringFromObject(metadata[key]);
    return text ? NQLayoutDimensionFromStringWithDefault(*text, ContainerLayout::defaultDimension())
                : ContainerLayout::defaultDimension();
}

// Combines a list of side names into a bit mask, one bit a side. "Top, Left" splits at index 3
// into "Top" (1) and "Left" (4) and gives 5. Unknown names add nothing and repeated ones change
// nothing. The separator is a comma and one space, so "Top,Left" is a single unknown name and
// gives 0.
uint8_t directionOf(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, uint8_t>, 4> sides{
        {{"Top", 1}, {"Bottom", 2}, {"Left", 4}, {"Right", 8}}};
    uint8_t direction = 0;
    for (size_t start = 0; start <= text.size();) {
        // With no further separator the search returns npos, which the minimum cuts to the text's
        // length, so the last part runs to the end.
        const size_t end = std::min(text.find(", ", start), text.size());
        const std::string_view part = text.substr(start, end - start);
        for (const auto& [name, bit] : sides) {
            if (part == name) {
                direction |= bit;
            }
        }
        // Steps over the two-character separator. After the last part this lands beyond the text's
        // length and ends the loop.
        start = end + 2;
    }
    return direction;
}

// The record of these codes, one instance for every equal record read (on
// any thread): a record never changes, and a model holds many equal ones.
template <typename Record, typename... Codes> std::shared_ptr<Record> sharedRecord(Codes... codes) {
    // Each code takes one byte of the key, so more than four would push earlier ones out and let
    // different records share a key.
    static_assert(sizeof...(Codes) <= sizeof(uint32_t));
    // Each combination of record and code types has its own pool, so an alignment and a bounds
    // record with the same key cannot be confused.
    static NQSharedInstances<Record, uint32_t> records;
    uint32_t key = 0;
    ((key = key << 8 | uint8_t(codes)), ...);
    // Codes 1, 5, 0 pack to 0x010500. The record is made from the same codes as the key, which is
    // what makes sharing by key correct.
    return records.instance(key, [&] { return std::make_shared<Record>(codes...); });
}

} // namespace

NQError NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
    std::string_view developerDescription) {
    return defaultModelErrorWithDeveloperDescription(developerDescription, std::nullopt);
}

NQError NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
    std::string_view developerDescription, const std::optional<std::string>& controlName) {
    std::string text(developerDescription);
    // A present but empty name still adds the suffix, with nothing between the quotes.
    if (controlName) {
        text += " for control '" + *controlName + "'";
    }
    return NQError::defaultNQErrorWithDeveloperDescription(text);
}

std::shared_ptr<NQWorkWithLayoutElementAlignmentHelper>
NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAlignmentHelperFromMetadata(
    const NQLayoutElementMetadata& metadata) {
    if (!metadata.isDictionary()) {
        return nullptr;
    }
    const auto h = static_cast<uint8_t>(NQHorizontalAlignFromValue(metadata["@hAlign"]));
    const auto v = static_cast<uint8_t>(NQVerticalAlignFromValue(metadata["@vAlign"]));
    // Zero on both axes means no alignment is set; a single non-zero axis is enough to need a
    // record.
    return h == 0 && v == 0 ? nullptr : sharedRecord<NQWorkWithLayoutElementAlignmentHelper>(h, v);
}

bool NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementAutoGrowFromMetadata(
    const NQLayoutElementMetadata& metadata, bool defaultValue) {
    return boolOf(metadata, "@AutoGrow", defaultValue);
}

bool NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementPullToRefreshFromMetadata(
    const NQLayoutElementMetadata& metadata) {
    return boolOf(metadata, "@pullToRefresh", false);
}

bool NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementInverseLoadingFromMetadata(
    const NQLayoutElementMetadata& metadata) {
    return boolOf(metadata, "@inverseLoad", false);
}

bool NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementEnableMultipleSelectionFromMetadata(
    const NQLayoutElementMetadata& metadata) {
    return boolOf(metadata, "@enableMultipleSelection", false);
}

std::shared_ptr<NQWorkWithLayoutElementContainerLayoutHelper>
NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementContainerLayoutHelperFromMetadata(
    const NQLayoutElementMetadata& metadata) {
    if (!metadata.isDictionary()) {
        return nullptr;
    }
    const auto width = dimensionOf(metadata, "@width");
    const auto height = dimensionOf(metadata, "@height");
    const double fixedWidthSum = NQUtilities::floatNumberFromValue(metadata["@FixedWidthSum"]).value_or(0.0f);
    const double fixedHeightSum =
        NQUtilities::floatNumberFromValue(metadata["@FixedHeightSum"]).value_or(0.0f);
    // Comparing the sums with exactly zero works because a missing value becomes exactly zero
    // above.
    if (width == ContainerLayout::defaultDimension() && height == ContainerLayout::defaultDimension() &&
        fixedWidthSum == 0 && fixedHeightSum == 0) {
        return nullptr;
    }
    // Not pooled: two dimensions and two doubles do not fit the 32-bit pool key.
    return std::make_shared<ContainerLayout>(width, height, fixedWidthSum, fixedHeightSum);
}

std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper>
NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementExpandableBoundsHelperFromMetadata(
    const NQLayoutElementMetadata& metadata) {
    return workWithLayoutElementExpandableBoundsHelperFromMetadata(
        metadata, ExpandableBounds::defaultExpandableBounds, ExpandableBounds::defaultExpandDirection,
        ExpandableBounds::defaultExpandLimit);
}

std::shared_ptr<NQWorkWithLayoutElementExpandableBoundsHelper>
NQWorkWithLayoutElementMetadataHelper::workWithLayoutElementExpandableBoundsHelperFromMetadata(
    const NQLayoutElementMetadata& metadata, uint8_t defaultBounds, uint8_t defaultDirection,
    uint8_t defaultLimit) {
    // The caller's defaults stand for metadata that is not a dictionary and for each attribute
    // that is missing or not recognised.
    uint8_t bounds = defaultBounds;
    uint8_t direction = defaultDirection;
    uint8_t limit = defaultLimit;
    if (metadata.isDictionary()) {
        const std::string expandBounds =
            NQUtilities::stringFromObject(metadata["@expandBounds"]).value_or("");
        if (expandBounds == "Background Only") {
            bounds = 2;
        } else if (expandBounds == "Content & Background") {
            bounds = 1;
        } else if (expandBounds == "None") {
            bounds = 0;
        }
        // Without expansion a direction has no meaning, so it is cleared and "@expandDirection" is
        // not read.
        if (bounds == 0) {
            direction = 0;
        } else {
            const std::string expandDirection =
                NQUtilities::stringFromObject(metadata["@expandDirection"]).value_or("");
            // Bounds and direction are switched off together: "None" here overrides whatever
            // "@expandBounds" chose, while an empty direction keeps the default.
            if (expandDirection == "None") {
                bounds = 0;
                direction = 0;
            } else if (!expandDirection.empty()) {
                direction = directionOf(expandDirection);
                // A direction naming no known side also turns expansion off. "Top, Bottom" gives 3
                // and keeps the bounds; "Up" gives 0 and clears them.
                bounds = direction == 0 ? 0 : bounds;
            }
        }
        const std::string expandLimit = NQUtilities::stringFromObject(metadata["@expandLimit"]).value_or("");
        // Read even when expansion is off, so the limit can still differ from the default in that
        // case.
        limit = expandLimit == "Behind System Bars"        ? 1
                : expandLimit == "Behind Application Bars" ? 0
                                                           : defaultLimit;
    }
    // The comparison uses the class-wide defaults, not the caller's. A caller passing 0, 0, 1 with
    // no metadata gets a real record, because null would be taken as 2, 15, 1.
    if (bounds == ExpandableBounds::defaultExpandableBounds &&
        direction == ExpandableBounds::defaultExpandDirection &&
        limit == ExpandableBounds::defaultExpandLimit) {
        return nullptr;
    }
    return sharedRecord<ExpandableBounds>(bounds, direction, limit);
}
