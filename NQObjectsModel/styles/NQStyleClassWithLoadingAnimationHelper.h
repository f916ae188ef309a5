#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimation.h"

#include <memory>
#include <span>

using NQStyleClassWithLoadingAnimationWrapper = NQStyleClassWrapper<NQStyleClassWithLoadingAnimation>;

// The loading-animation group: "idLoadingAnimationClass" names the class of
// the element's loading animation, as written ("(none)" too, which names a
// class of that name if there is one).
class NQStyleClassWithLoadingAnimationHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithLoadingAnimationHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The class named (styleClassProperty); none when none is named. Never the class itself.
    static std::shared_ptr<NQStyleClass>
    loadingAnimationStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithLoadingAnimation (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithLoadingAnimation>
    styleClassWithLoadingAnimationFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver);

private:
    NQStyleClassWithLoadingAnimationHelper() = default;
};
