#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"

#include <memory>
#include <span>

using NQStyleClassWithPaddingWrapper = NQStyleClassWrapper<NQStyleClassWithPadding>;

// The padding group: "padding_top", "padding_right", "padding_bottom" and "padding_left", measures in points.
class NQStyleClassWithPaddingHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithPaddingHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The four sides, 0 where nothing sets one (negative lengths are none);
    // left and right exchanged in a right-to-left layout.
    static _nqLayoutQuadDimension paddingFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                        const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithPadding (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithPadding>
    styleClassWithPaddingFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithPaddingHelper() = default;
};
