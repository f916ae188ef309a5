#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadow.h"

#include <memory>
#include <optional>
#include <span>

using NQStyleClassWithShadowWrapper = NQStyleClassWrapper<NQStyleClassWithShadow>;

// The shadow group: "elevation", an unsigned integer from which the shadow's
// offset, opacity and radius follow; without an elevation above 0 there is
// no shadow.
class NQStyleClassWithShadowHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithShadowHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // 0 when not set; an elevation that is negative, or so large that its
    // shadow is not finite, is none.
    static double shadowElevationFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                const Resolver& resolver);
    static NQSize shadowOffsetFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver);
    static std::optional<NQColor> shadowColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver);
    static double shadowOpacityFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                              const Resolver& resolver);
    static double shadowRadiusFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithShadow (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithShadow>
    styleClassWithShadowFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithShadowHelper() = default;
};
