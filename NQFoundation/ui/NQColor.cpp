/*
 * Converts colours between hexadecimal text and components from 0 to 1, and weighs the components
 * into one brightness. Reading trims the text, derives the digits per component from the length,
 * and gives up at the first character that does not fit.
 */
#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/text/NQHexDigit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view whiteSpace = " \t\r\n";
    const auto first = text.find_first_not_of(whiteSpace);
    // Without this check, blank text would pass npos to substr(), which throws.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

} // namespace

std::optional<NQColor> NQColor::colorFromValue(const NQValue& value) {
    if (value.type() != NQValueType::String) {
        return std::nullopt;
    }
    const std::string_view text = trimmed(value.stringView());
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    // One digit a component in the short forms, two in the long ones.
    const std::size_t width = (digits.size() == 3 || digits.size() == 4) ? 1 : 2;
    // Leaves 3, 4, 6 or 8 digits; five, for example, get width 2 and match neither 6 nor 8.
    if (digits.size() != 3 * width && digits.size() != 4 * width) {
        return std::nullopt;
    }
    // Alpha starts at 1 and keeps that value when only three components are given.
    std::array<double, 4> components{0, 0, 0, 1};
    for (std::size_t index = 0; index * width < digits.size(); ++index) {
        int component = 0;
        for (std::size_t offset = 0; offset < width; ++offset) {
            const int digit = NQHexDigitValue(digits[index * width + offset]);
            if (digit < 0) {
                return std::nullopt;
            }
            component = component * 16 + digit;
        }
        // Dividing by the largest value of the width makes both forms agree: "8" gives 8/15 and
        // "88" gives 136/255, the same fraction.
        components[index] = width == 1 ? component / 15.0 : component / 255.0;
    }
    return NQColor{components[0], components[1], components[2], components[3]};
}

std::string NQColor::hexString() const {
    const auto byte = [](double component) {
        // Clamping keeps each component within two digits; 0.5 becomes 127.5, rounded to 128 and
        // written as 80.
        return static_cast<unsigned>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
    };
    // Room for "#", eight digits and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(red), byte(green), byte(blue), byte(alpha));
    return text;
}

double NQColor::nqColorPerceivedBrightness() const {
    return 0.299 * red + 0.587 * green + 0.114 * blue;
}
