#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/ui/NQEdgeInsets.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenOptions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Design-system options of an image variant: option name to value.
using NQImageVariantOptions = NQDesignSystemTokenOptions;

// The description of one variant of an image, as the catalogue gives it. It
// is archived as JSON with the keys "location", "options", "scale",
// "scalableEdgeInsets" (an array top, left, bottom, right),
// "renderingModeRawValue" and "flipsForRTL"; the three optional fields only
// when set.
struct NQImageVariantRecord {
    // A path relative to the catalogue's resources location, or a URL.
    std::string location;
    std::optional<NQImageVariantOptions> options;
    // The screen scale the file was drawn for.
    std::optional<double> scale;
    std::optional<NQEdgeInsets> scalableEdgeInsets;
    // A raw NQImageRenderingMode; 0 when the metadata gave none.
    uint8_t renderingModeRawValue = 0;
    bool flipsForRTL = false;

    // A scale or insets that are not finite numbers have no JSON form and
    // are left out. Fails only for a text that is not valid UTF-8.
    NQResult<std::vector<uint8_t>> jsonData() const;
    // None unless the data is such a JSON object with the required keys and
    // each present key of its type (options: strings only; the raw rendering
    // mode 0 to 255; the insets four finite numbers).
    static std::optional<NQImageVariantRecord> fromJSONData(std::span<const uint8_t> data);

    bool operator==(const NQImageVariantRecord&) const = default;
};
