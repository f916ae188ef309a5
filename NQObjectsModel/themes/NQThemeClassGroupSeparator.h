#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassGroupSeparatorFullName = "GroupSeparator";

// The strip that heads a group: the base's groups, then padding; by default
// a table header's background, the label colour and font size, in the
// headline category.
class NQThemeClassGroupSeparator : public NQThemeClassBase, public NQStyleClassWithPadding {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassGroupSeparator, NQThemeClassBase)
};
