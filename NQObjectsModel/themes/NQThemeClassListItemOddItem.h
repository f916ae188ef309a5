/*
 * Gives the odd-row variant its name and its own kind on top of the general row.
 */
#pragma once

#include "NQObjectsModel/themes/NQThemeClassListItem.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassListItem_OddItemFullName = "GridRowOdd";

// The odd rows of a list.
class NQThemeClassListItemOddItem : public NQThemeClassListItem {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassListItemOddItem, NQThemeClassListItem)
};
