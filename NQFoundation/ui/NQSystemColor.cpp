/*
 * Holds a light and a dark shade for each named colour and lets inAppearance pick one by asking
 * NQDevice. The result is a plain value, so a colour that a caller keeps does not follow a later
 * change of appearance.
 */
#include "NQFoundation/ui/NQSystemColor.h"

#include "NQFoundation/device/NQDevice.h"

namespace {

// The colours below fill this by position, light first; swapping the members would swap the
// appearances.
struct Shades {
    NQColor light;
    NQColor dark;
};

// Channels are given from 0 to 255 but alpha from 0 to 1: a green of 122 becomes about 0.478,
// while an alpha of 0.3 is kept as it is.
constexpr NQColor rgb(double red, double green, double blue, double alpha = 1) {
    return {red / 255, green / 255, blue / 255, alpha};
}

NQColor inAppearance(const Shades& shades) {
    return NQDevice::isDarkAppearance() ? shades.dark : shades.light;
}

} // namespace

NQColor NQSystemColor::labelColor() {
    return inAppearance({rgb(0, 0, 0), rgb(255, 255, 255)});
}

NQColor NQSystemColor::placeholderTextColor() {
    return inAppearance({rgb(60, 60, 67, 0.3), rgb(235, 235, 245, 0.3)});
}

NQColor NQSystemColor::systemBlueColor() {
    return inAppearance({rgb(0, 122, 255), rgb(10, 132, 255)});
}

NQColor NQSystemColor::systemBackgroundColor() {
    return inAppearance({rgb(255, 255, 255), rgb(0, 0, 0)});
}

NQColor NQSystemColor::systemGray4Color() {
    return inAppearance({rgb(209, 209, 214), rgb(58, 58, 60)});
}

NQColor NQSystemColor::systemGray5Color() {
    return inAppearance({rgb(229, 229, 234), rgb(44, 44, 46)});
}

NQColor NQSystemColor::separatorColor() {
    return inAppearance({rgb(60, 60, 67, 0.29), rgb(84, 84, 88, 0.6)});
}

NQColor NQSystemColor::opaqueSeparatorColor() {
    return inAppearance({rgb(198, 198, 200), rgb(56, 56, 58)});
}
