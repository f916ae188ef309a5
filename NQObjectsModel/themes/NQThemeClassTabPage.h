#pragma once

#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassTabPageFullName = "TabPage";

// One page of a tab control: the base's groups in the small system font
// size, with no default text colour. The class "TabPage" holds a selected
// and an unselected page variant.
class NQThemeClassTabPage : public NQThemeClassBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassTabPage, NQThemeClassBase)
};
