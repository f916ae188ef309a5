#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithLabel.h"
#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassAttributeFullName = "Attribute";

// The data fields of a panel: the base's groups, then padding and the label
// settings (which class styles the field's label, by default the theme's
// label class "TextBlock"). The class "Attribute" holds a title, a subtitle
// and a read-only sub-class.
class NQThemeClassAttribute : public NQThemeClassBase,
                              public NQStyleClassWithPadding,
                              public NQStyleClassWithLabel {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassAttribute, NQThemeClassBase)
};
