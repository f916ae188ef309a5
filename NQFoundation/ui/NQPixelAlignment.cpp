#include "NQFoundation/ui/NQPixelAlignment.h"

#include "NQFoundation/device/NQDevice.h"

#include <cmath>

double NQPixelAlignedPointValueWithMainScreenScale(double value) {
    const double scale = NQMainScreenScale();
    if (!std::isfinite(scale) || scale <= 0) {
        return value;
    }
    const double pixels = value * scale;
    if (!std::isfinite(pixels)) {
        return value;
    }
    const double aligned = std::round(pixels);
    // Dividing back could land an ulp away from an on-grid value: keep it as given.
    return aligned == pixels ? value : aligned / scale;
}
