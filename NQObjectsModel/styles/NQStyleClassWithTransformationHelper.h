#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithTransformation.h"

#include <memory>
#include <optional>
#include <span>

using NQStyleClassWithTransformationWrapper = NQStyleClassWrapper<NQStyleClassWithTransformation>;

// The transformation group: "ThemeTransformationReference" (the name of a
// transformation of the style object), "ThemeAnimated" (a Boolean) and
// "AnimationDuration" (whole milliseconds, stored as seconds).
class NQStyleClassWithTransformationHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithTransformationHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The transformation the class's style object holds under the name (in
    // any case); without a class, the current style object's. None for no
    // name, an empty one, or a name the style object does not hold.
    static std::shared_ptr<NQTransformation>
    transformationFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // The unresolved value when no source gives a Boolean.
    static bool animatedFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver, bool unresolvedValue);
    // Seconds; none when no source gives a duration (a negative one is none).
    static std::optional<double>
    animationDurationNumberFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                          const Resolver& resolver);
    static double animationDurationFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  const Resolver& resolver, double unresolvedValue);

    // The class and resolver as an NQStyleClassWithTransformation (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithTransformation>
    styleClassWithTransformationFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const Resolver& resolver);

private:
    NQStyleClassWithTransformationHelper() = default;
};
