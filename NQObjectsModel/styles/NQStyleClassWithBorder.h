#pragma once

#include "NQFoundation/ui/NQBordersRadius.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"
#include "NQObjectsModel/themes/NQThemeKeywordTypes.h"

#include <optional>

// The border of an element: the radius of its corners (one for all, or one
// per corner), its style, width and colour. Each getter resolves with the
// default resolver; its twin with a flag only when the flag is true.
class NQStyleClassWithBorder : public virtual NQStyleClassWithResolver {
public:
    NQBordersRadius bordersRadius() const { return bordersRadiusResolvingToDefaultValue(true); }
    // Points; 0 when not set.
    double borderRadius() const { return borderRadiusResolvingToDefaultValue(true); }
    // None when not set.
    std::optional<NQBorderStyleType> borderStyle() const { return borderStyleResolvingToDefaultValue(true); }
    // Points; 0 when not set.
    double borderWidth() const { return borderWidthResolvingToDefaultValue(true); }
    std::optional<NQColor> borderColor() const { return borderColorResolvingToDefaultValue(true); }

    NQBordersRadius bordersRadiusResolvingToDefaultValue(bool resolve) const;
    double borderRadiusResolvingToDefaultValue(bool resolve) const;
    std::optional<NQBorderStyleType> borderStyleResolvingToDefaultValue(bool resolve) const;
    double borderWidthResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> borderColorResolvingToDefaultValue(bool resolve) const;
};
