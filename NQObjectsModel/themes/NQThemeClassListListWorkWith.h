/*
 * Gives the work-with list variant its name and its own kind on top of the general list.
 */
#pragma once

#include "NQObjectsModel/themes/NQThemeClassList.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassList_ListWorkWithFullName = "ListListWorkWith";

// The list of a work-with panel.
class NQThemeClassListListWorkWith : public NQThemeClassList {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassListListWorkWith, NQThemeClassList)
};
