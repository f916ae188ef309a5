/*
 * Loads the width and height of a style class and reads them as an optional double, as a double
 * with 0 for none, or as a whole unsigned number. These forms all start from lengthFromStyleClass,
 * so they agree on which stored values count as a length. sizeFromStyleClass joins the two doubles
 * into one size. Rounding to the screen belongs to loading, through the row table, and is not
 * repeated when a value is read.
 */
#include "NQObjectsModel/styles/NQStyleClassWithDimensionsHelper.h"

#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

using Helper = NQStyleClassWithDimensionsHelper;

// Both rows share this parser, so token text for a width and for a height is rounded alike.
constexpr auto alignedToken =
    &NQStyleTokenTextParsedBy<NQThemeHelper::floatNumberRoundedToScreenScaleFromValue>;

constexpr NQStylePropertyRow dimensionsRows[] = {
    {NQStyleClassPropertyNameWidth, "width", &Helper::loadFloatRoundedToScreenScaleProperty, alignedToken},
    {NQStyleClassPropertyNameHeight, "height", &Helper::loadFloatRoundedToScreenScaleProperty, alignedToken},
};

// 2^64: the first length whose whole points an unsigned integer cannot hold.
constexpr double unsignedLimit = 18446744073709551616.0;

std::optional<double> lengthFromStyleClass(NQStyleClassPropertyName name,
                                           const std::shared_ptr<NQStyleClass>& styleClass,
                                           const Helper::Resolver& resolver) {
    // The nullptr stands for the overrides, which the dimensions do not take. Passing isLength
    // makes a negative number count as no value.
    return Helper::numberProperty(name, styleClass, resolver, nullptr, Helper::isLength);
}

uint64_t wholePoints(const std::optional<double>& length) {
    // The limit is tested before the cast because converting a double of 2^64 or more to uint64_t
    // is undefined in C++. Negative numbers were already refused by isLength. The cast drops the
    // fraction: 120.75 gives 120 and 0.5 gives 0.
    return length && *length < unsignedLimit ? static_cast<uint64_t>(*length) : 0;
}

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithDimensionsHelper)

const NQStyleClassWithDimensionsHelper& NQStyleClassWithDimensionsHelper::shared() {
    static const NQStyleClassWithDimensionsHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithDimensionsHelper::rows() const {
    return dimensionsRows;
}

std::optional<double>
NQStyleClassWithDimensionsHelper::widthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                      const Resolver& resolver) {
    return lengthFromStyleClass(NQStyleClassPropertyNameWidth, styleClass, resolver);
}

std::optional<double>
NQStyleClassWithDimensionsHelper::heightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                       const Resolver& resolver) {
    return lengthFromStyleClass(NQStyleClassPropertyNameHeight, styleClass, resolver);
}

uint64_t
NQStyleClassWithDimensionsHelper::widthUIntFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                          const Resolver& resolver) {
    return wholePoints(widthFromStyleClass(styleClass, resolver));
}

uint64_t
NQStyleClassWithDimensionsHelper::heightUIntFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                           const Resolver& resolver) {
    return wholePoints(heightFromStyleClass(styleClass, resolver));
}

double
NQStyleClassWithDimensionsHelper::widthCGFloatFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                             const Resolver& resolver) {
    // The fraction is kept here: a stored 120.5 is returned as 120.5, where
    // widthUIntFromStyleClass gives 120.
    return widthFromStyleClass(styleClass, resolver).value_or(0);
}

double
NQStyleClassWithDimensionsHelper::heightCGFloatFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver) {
    return heightFromStyleClass(styleClass, resolver).value_or(0);
}

NQSize NQStyleClassWithDimensionsHelper::sizeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver) {
    const double width = widthCGFloatFromStyleClass(styleClass, resolver);
    // A width of 0 already settles the result, so the height is not looked up.
    if (width == 0) {
        return NQSize::zero();
    }
    const double height = heightCGFloatFromStyleClass(styleClass, resolver);
    // A size is given whole or not at all: a width of 100 without a height gives (0, 0), not (100,
    // 0).
    return height == 0 ? NQSize::zero() : NQSize{width, height};
}

std::shared_ptr<NQStyleClassWithDimensions> NQStyleClassWithDimensionsHelper::styleClassWithDimensionsFrom(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    // An object made from the wrapper type shares ownership of the class and the resolver, so both
    // live at least as long as it does.
    return styleClassWithInterface<NQStyleClassWithDimensions, NQStyleClassWithDimensionsWrapper>(styleClass,
                                                                                                  resolver);
}
