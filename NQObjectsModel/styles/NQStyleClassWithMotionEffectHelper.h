#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMotionEffect.h"

#include <memory>
#include <span>

using NQStyleClassWithMotionEffectWrapper = NQStyleClassWrapper<NQStyleClassWithMotionEffect>;

// The motion-effect group: "qvmotion_max_horizontal" and
// "qvmotion_max_vertical", numbers of points (single precision).
class NQStyleClassWithMotionEffectHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithMotionEffectHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // 0 when not set.
    static double motionEffectMaxVerticalOffsetFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver);
    static double
    motionEffectMaxHorizontalOffsetFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithMotionEffect (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithMotionEffect>
    styleClassWithMotionEffectFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithMotionEffectHelper() = default;
};
