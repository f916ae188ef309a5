/*
 * Gives the even-row variant its name and its own kind on top of the general list row.
 */
#pragma once

#include "NQObjectsModel/themes/NQThemeClassListItem.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassListItem_EvenItemFullName = "GridRowEven";

// The even rows of a list.
class NQThemeClassListItemEvenItem : public NQThemeClassListItem {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassListItemEvenItem, NQThemeClassListItem)
};
