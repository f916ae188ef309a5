#pragma once

// A length in points moved to the nearest whole device pixel at the main
// screen's scale (NQMainScreenScale), halves away from zero. A length already
// on the pixel grid comes back exactly as given, and so does one that cannot
// be aligned (not finite, beyond the range once scaled, or a scale that is
// not a positive finite number).
double NQPixelAlignedPointValueWithMainScreenScale(double value);
