#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithMotionEffect.h"
#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"
#include "NQObjectsModel/styles/NQStyleClassWithScroll.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassTableFullName = "Table";

// The base of the containers: the base's groups, then padding, motion
// effect and scroll. It answers the table's full name and code, and is never
// made from a theme document.
class NQThemeClassContainerBase : public NQThemeClassBase,
                                  public NQStyleClassWithMotionEffect,
                                  public NQStyleClassWithScroll,
                                  public NQStyleClassWithPadding {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassContainerBase, NQThemeClassBase)
};
