#pragma once

#include "NQObjectsModel/themes/NQThemeClassList.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassList_ListLevelFullName = "ListListLevel";

// The list of a level of a work-with panel.
class NQThemeClassListListLevel : public NQThemeClassList {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassListListLevel, NQThemeClassList)
};
