/*
 * Forwards each getter to the static functions of the transformation helper, passing the wrapped
 * class and the default resolver, so the lookup rules live in one place and nothing is cached
 * here.
 */
#include "NQObjectsModel/styles/NQStyleClassWithTransformation.h"

#include "NQObjectsModel/styles/NQStyleClassWithTransformationHelper.h"

namespace {

using Helper = NQStyleClassWithTransformationHelper;

} // namespace

std::shared_ptr<NQTransformation> NQStyleClassWithTransformation::transformation() const {
    return Helper::transformationFromStyleClass(styleClass(), propertyDefaultResolver());
}

bool NQStyleClassWithTransformation::animated() const {
    return Helper::animatedFromStyleClass(styleClass(), propertyDefaultResolver(), false);
}

std::optional<double> NQStyleClassWithTransformation::animationDuration() const {
    return Helper::animationDurationNumberFromStyleClass(styleClass(), propertyDefaultResolver());
}
