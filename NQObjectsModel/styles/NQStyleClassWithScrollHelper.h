#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithScroll.h"

#include <memory>
#include <span>

using NQStyleClassWithScrollWrapper = NQStyleClassWrapper<NQStyleClassWithScroll>;

// The scroll group: "QVScrollIndicatorsStyle", "QVScrollIndicatorsVisibility"
// and "QVScrollBouncing", keywords matched exactly ("default", "dark", ...;
// "always_vertically", ...) and stored as one-byte codes; a text that is no
// keyword stores nothing.
class NQStyleClassWithScrollHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithScrollHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // Default when no source gives a code of the kind.
    static NQScrollIndicatorsStyle
    scrollIndicatorsStyleFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                        const Resolver& resolver);
    static NQScrollIndicatorsVisibility
    scrollIndicatorsVisibilityFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver);
    static NQScrollBouncingStyle
    scrollBouncingStyleFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                      const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithScroll (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithScroll>
    styleClassWithScrollFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithScrollHelper() = default;
};
