#pragma once

#include "NQObjectsModel/themes/NQThemeClassAttribute.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassAttribute_SubtitleFullName = "AttributeSubtitle";

// The subtitle of a data field: in the subheadline category at the label font size, its label styled by
// "TextBlockSubtitle".
class NQThemeClassAttributeSubtitle : public NQThemeClassAttribute {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassAttributeSubtitle, NQThemeClassAttribute)
};
