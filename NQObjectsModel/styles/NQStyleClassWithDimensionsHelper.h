#pragma once

#include "NQFoundation/ui/NQSize.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithDimensions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

using NQStyleClassWithDimensionsWrapper = NQStyleClassWrapper<NQStyleClassWithDimensions>;

// The dimensions group: "width" and "height", points aligned to the main
// screen's pixel grid when they are loaded (the getters read them as stored).
// A negative length is none.
class NQStyleClassWithDimensionsHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithDimensionsHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // None when not set.
    static std::optional<double> widthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver);
    static std::optional<double> heightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver);
    // Whole points (the fraction dropped); 0 when not set or beyond the range.
    static uint64_t widthUIntFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& resolver);
    static uint64_t heightUIntFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver);
    // 0 when not set.
    static double widthCGFloatFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver);
    static double heightCGFloatFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                              const Resolver& resolver);
    // Both sides, or (0, 0) when either is not set or is 0.
    static NQSize sizeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithDimensions (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithDimensions>
    styleClassWithDimensionsFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithDimensionsHelper() = default;
};
