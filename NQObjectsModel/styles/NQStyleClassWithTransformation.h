#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <memory>
#include <optional>

class NQTransformation;

// The transformation of an element, whether changes to it are animated and
// how long the animation lasts, resolved with the default resolver.
class NQStyleClassWithTransformation : public virtual NQStyleClassWithResolver {
public:
    std::shared_ptr<NQTransformation> transformation() const;
    // False when nothing sets it.
    bool animated() const;
    // Seconds; none when nothing sets it.
    std::optional<double> animationDuration() const;
};
