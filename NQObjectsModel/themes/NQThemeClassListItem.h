#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithDragAndDrop.h"
#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassListItemFullName = "GridRow";

// The rows of a list: the container base's groups, a clear background that
// turns to the system's highlight colour. The class "GridRow" holds an even
// and an odd row variant. Rows carry the drag-and-drop states.
class NQThemeClassListItem : public NQThemeClassContainerBase, public NQStyleClassWithDragAndDrop {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassListItem, NQThemeClassContainerBase)
};
