#pragma once

#include "NQObjectsModel/themes/NQThemeClassAttribute.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassAttribute_TitleFullName = "AttributeTitle";

// The title of a data field: bold, in the headline category, its label styled by "TextBlockTitle".
class NQThemeClassAttributeTitle : public NQThemeClassAttribute {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassAttributeTitle, NQThemeClassAttribute)
};
