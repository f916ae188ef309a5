#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithDragAndDrop.h"
#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include <memory>

class NQThemeClassHorizontalSeparator;

// The table containers of layouts: the container base's groups, whether a
// line separates rows (none by default) and the class of that line (by
// default "HorizontalLine"), both read only in a theme, and the
// drag-and-drop states. Its full name is the
// container base's, "Table".
class NQThemeClassTable : public NQThemeClassContainerBase, public NQStyleClassWithDragAndDrop {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassTable, NQThemeClassContainerBase)

    static constexpr bool defaultShowLineSeparator() { return false; }

    bool showLineSeparator() const;
    // None when the class named is of another kind.
    std::shared_ptr<NQThemeClassHorizontalSeparator> horizontalSeparatorThemeClass() const;
};
