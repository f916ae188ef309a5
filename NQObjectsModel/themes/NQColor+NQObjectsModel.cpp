#include "NQObjectsModel/themes/NQColor+NQObjectsModel.h"

#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"

bool nqHasLowContrastAgainstCurrentUserInterfaceStyle(const NQColor& color) {
    return nqHasLowContrastAgainstUserInterfaceStyleFromTraitColection(color, std::nullopt);
}

bool nqHasLowContrastAgainstUserInterfaceStyleFromTraitColection(
    const NQColor& color, const std::optional<NQTraitCollection>& traits) {
    const bool dark = traits ? traits->nqIsDarkUIStyle() : NQExecutionEnvironmentHelper::isDarkUIStyle();
    const double brightness = color.nqColorPerceivedBrightness();
    return dark ? brightness < 0.3 : brightness > 0.7;
}
