#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassLabelFullName = "TextBlock";

// Static texts, and the labels of data fields: the base's groups, then
// padding. The class "TextBlock" holds a title and a subtitle sub-class.
class NQThemeClassLabel : public NQThemeClassBase, public NQStyleClassWithPadding {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassLabel, NQThemeClassBase)
};
