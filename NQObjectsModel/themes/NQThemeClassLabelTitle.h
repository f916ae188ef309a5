#pragma once

#include "NQObjectsModel/themes/NQThemeClassLabel.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassLabel_TitleFullName = "TextBlockTitle";

// The title texts: normal weight in the headline category.
class NQThemeClassLabelTitle : public NQThemeClassLabel {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassLabelTitle, NQThemeClassLabel)
};
