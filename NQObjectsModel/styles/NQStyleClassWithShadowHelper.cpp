#include "NQObjectsModel/styles/NQStyleClassWithShadowHelper.h"

#include <cmath>

namespace {

using Helper = NQStyleClassWithShadowHelper;

NQValue unsignedIntegerOfText(std::string_view text) {
    return Helper::loadUnsignedIntegerProperty(NQValue::string(text), NQObjectType::Theme);
}

constexpr NQStylePropertyRow shadowRows[] = {
    {NQStyleClassPropertyNameElevation, "elevation", &Helper::loadUnsignedIntegerProperty,
     &unsignedIntegerOfText},
};

// The shadow of an elevation e > 0: radius e x 0.889544 - 0.003701, offset
// height (e x 1.23118 - 0.03933) / 2, each step rounded in double precision.
constexpr double shadowOpacity = 0.34;
constexpr double radiusSlope = 0.889544;
constexpr double radiusIntercept = -0.003701;
constexpr double offsetSlope = 1.23118;
constexpr double offsetIntercept = -0.03933;

bool isElevation(const double& value) {
    return Helper::isLength(value) && std::isfinite(value * offsetSlope);
}

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithShadowHelper)

const NQStyleClassWithShadowHelper& NQStyleClassWithShadowHelper::shared() {
    static const NQStyleClassWithShadowHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithShadowHelper::rows() const {
    return shadowRows;
}

double
NQStyleClassWithShadowHelper::shadowElevationFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver) {
    return numberProperty(NQStyleClassPropertyNameElevation, styleClass, resolver, nullptr, isElevation)
        .value_or(0);
}

NQSize
NQStyleClassWithShadowHelper::shadowOffsetFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                         const Resolver& resolver) {
    const double elevation = shadowElevationFromStyleClass(styleClass, resolver);
    if (elevation <= 0) {
        return NQSize::zero();
    }
    return {0, (elevation * offsetSlope + offsetIntercept) * 0.5};
}

std::optional<NQColor>
NQStyleClassWithShadowHelper::shadowColorFromStyleClass(const std::shared_ptr<NQStyleClass>&,
                                                        const Resolver&) {
    return std::nullopt;
}

double
NQStyleClassWithShadowHelper::shadowOpacityFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver) {
    return shadowElevationFromStyleClass(styleClass, resolver) > 0 ? shadowOpacity : 0;
}

double
NQStyleClassWithShadowHelper::shadowRadiusFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                         const Resolver& resolver) {
    const double elevation = shadowElevationFromStyleClass(styleClass, resolver);
    return elevation > 0 ? elevation * radiusSlope + radiusIntercept : 0;
}

std::shared_ptr<NQStyleClassWithShadow>
NQStyleClassWithShadowHelper::styleClassWithShadowFrom(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithShadow, NQStyleClassWithShadowWrapper>(styleClass,
                                                                                          resolver);
}
