#pragma once

#include "NQObjectsModel/themes/NQThemeClassLabel.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassLabel_SubtitleFullName = "TextBlockSubtitle";

// The subtitle texts, in the subheadline category.
class NQThemeClassLabelSubtitle : public NQThemeClassLabel {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassLabelSubtitle, NQThemeClassLabel)
};
