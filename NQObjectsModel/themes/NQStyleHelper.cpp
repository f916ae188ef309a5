/*
 * Turns style values into the inputs that text drawing and layout need. The extra size is a plain
 * sum of the class's margin, border and padding, each read through the class and the default
 * resolver together, so one of the two is enough to get a result.
 */
#include "NQObjectsModel/themes/NQStyleHelper.h"

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"
#include "NQObjectsModel/styles/NQStyleClassWithMarginHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithPaddingHelper.h"

std::optional<NQTextAttributes>
NQStyleHelper::textAttributesForFont(const std::optional<NQFont>& font,
                                     const std::optional<NQColor>& textColor) {
    if (!font && !textColor) {
        return std::nullopt;
    }
    NQTextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = textColor;
    return attributes;
}

NQSize NQStyleHelper::totalExtraSize(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const std::shared_ptr<NQStyleClassPropertyDefaultResolver>& resolver,
                                     bool consideringMargins) {
    if (!styleClass && !resolver) {
        return NQSize::zero();
    }
    NQSize size;
    // Opposite sides add up: left 10, right 10, top 5 and bottom 5 put 20 on the width and 10 on
    // the height.
    const auto add = [&size](const _nqLayoutQuadDimension& sides) {
        size.width += sides.left + sides.right;
        size.height += sides.top + sides.bottom;
    };
    if (consideringMargins) {
        add(NQStyleClassWithMarginHelper::marginFromStyleClass(styleClass, resolver));
    }
    const double border =
        NQStyleClassHelper::numberProperty(NQStyleClassPropertyNameBorderWidth, styleClass, resolver)
            .value_or(0);
    // The one border width counts on all four sides, so a width of 2 adds 4 to both dimensions.
    add({border, border, border, border});
    add(NQStyleClassWithPaddingHelper::paddingFromStyleClass(styleClass, resolver));
    return size;
}
