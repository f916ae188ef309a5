#pragma once

#include "NQObjectsModel/themes/NQThemeClassTabPage.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassTabPage_SelectedFullName = "TabPageSelected";

// The page of a tab control that is shown.
class NQThemeClassTabPageSelected : public NQThemeClassTabPage {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassTabPageSelected, NQThemeClassTabPage)
};
