#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/ui/NQTraitCollection.h"

#include <optional>

// What the objects model adds to colours: whether a colour stands out too
// little against the background of the appearance, a dark colour (perceived
// brightness below 0.3) in the dark style or a bright one (above 0.7) in the
// light style.

// Against the current appearance (NQExecutionEnvironmentHelper::isDarkUIStyle).
bool nqHasLowContrastAgainstCurrentUserInterfaceStyle(const NQColor& color);
// Against the traits' appearance; the current one without traits.
bool nqHasLowContrastAgainstUserInterfaceStyleFromTraitColection(
    const NQColor& color, const std::optional<NQTraitCollection>& traits);
