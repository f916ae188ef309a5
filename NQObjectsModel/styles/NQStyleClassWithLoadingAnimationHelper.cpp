#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimationHelper.h"

namespace {

using Helper = NQStyleClassWithLoadingAnimationHelper;

constexpr NQStylePropertyRow loadingAnimationRows[] = {
    {NQStyleClassPropertyNameLoadingAnimationClass, "idLoadingAnimationClass", &Helper::loadStringProperty,
     &NQStyleTokenText},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithLoadingAnimationHelper)

const NQStyleClassWithLoadingAnimationHelper& NQStyleClassWithLoadingAnimationHelper::shared() {
    static const NQStyleClassWithLoadingAnimationHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithLoadingAnimationHelper::rows() const {
    return loadingAnimationRows;
}

std::shared_ptr<NQStyleClass>
NQStyleClassWithLoadingAnimationHelper::loadingAnimationStyleClassFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return styleClassProperty(NQStyleClassPropertyNameLoadingAnimationClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClassWithLoadingAnimation>
NQStyleClassWithLoadingAnimationHelper::styleClassWithLoadingAnimationFrom(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithLoadingAnimation, NQStyleClassWithLoadingAnimationWrapper>(
        styleClass, resolver);
}
