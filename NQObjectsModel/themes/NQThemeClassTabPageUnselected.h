#pragma once

#include "NQObjectsModel/themes/NQThemeClassTabPage.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassTabPage_UnselectedFullName = "TabPageUnselected";

// The pages of a tab control that are not shown: their text is grey by default.
class NQThemeClassTabPageUnselected : public NQThemeClassTabPage {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassTabPageUnselected, NQThemeClassTabPage)
};
