#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithMargin.h"

#include <memory>
#include <span>

using NQStyleClassWithMarginWrapper = NQStyleClassWrapper<NQStyleClassWithMargin>;

// The margin group: "margin_top", "margin_right", "margin_bottom" and "margin_left", measures in points.
class NQStyleClassWithMarginHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithMarginHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The four sides, 0 where nothing sets one (negative lengths are none);
    // left and right exchanged in a right-to-left layout.
    static _nqLayoutQuadDimension marginFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithMargin (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithMargin>
    styleClassWithMarginFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithMarginHelper() = default;
};
