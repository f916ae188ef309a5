#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithBackground.h"
#include "NQObjectsModel/themes/NQThemeClass.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassHorizontalSeparatorFullName = "HorizontalLine";

// The line between rows: the background and dimensions groups, by default a
// line one pixel high in the system's separator colour.
class NQThemeClassHorizontalSeparator : public NQThemeClass, public NQStyleClassWithBackground {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassHorizontalSeparator, NQThemeClass)

    // Points; 0 when nothing sets it.
    static double heightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver);
    double height() const;
};
