#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimation.h"

#include "NQObjectsModel/styles/NQStyleClassWithLoadingAnimationHelper.h"

std::shared_ptr<NQStyleClass> NQStyleClassWithLoadingAnimation::loadingAnimationThemeClass() const {
    return NQStyleClassWithLoadingAnimationHelper::loadingAnimationStyleClassFromStyleClass(
        styleClass(), propertyDefaultResolver());
}
