#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/ui/NQSize.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <optional>

// The drop shadow of an element, derived from its elevation and resolved
// with the default resolver.
class NQStyleClassWithShadow : public virtual NQStyleClassWithResolver {
public:
    NQSize shadowOffset() const;
    // Always none: the shadow takes the platform's colour.
    std::optional<NQColor> shadowColor() const;
    // A fraction from 0 to 1.
    double shadowOpacity() const;
    // The blur radius, in points.
    double shadowRadius() const;
};
