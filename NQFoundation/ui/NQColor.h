#pragma once

#include "NQFoundation/core/NQValue.h"

#include <optional>
#include <string>

// A colour in the sRGB space, components from 0 to 1. A plain value: the host
// turns it into whatever its user interface draws with.
struct NQColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // A colour text of metadata or of the bundle: "#RGB", "#RGBA", "#RRGGBB" or
    // "#RRGGBBAA" in hexadecimal digits of either case, surrounding white space
    // ignored. Anything else (another type, an empty or unknown text) is no colour.
    static std::optional<NQColor> colorFromValue(const NQValue& value);

    // "#RRGGBBAA", the form colorFromValue reads back to the same colour.
    std::string hexString() const;

    // How bright the colour looks, from 0 (dark) to 1 (bright): the
    // components weighted by how the eye perceives them (0.299 red, 0.587
    // green, 0.114 blue), alpha left out.
    double nqColorPerceivedBrightness() const;

    bool operator==(const NQColor&) const = default;
};
