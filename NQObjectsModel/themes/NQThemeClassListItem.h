#pragma once

#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassListItemFullName = "GridRow";

// The rows of a list: the container base's groups, a clear background that
// turns to the system's highlight colour. The class "GridRow" holds an even
// and an odd row variant.
class NQThemeClassListItem : public NQThemeClassContainerBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassListItem, NQThemeClassContainerBase)
};
