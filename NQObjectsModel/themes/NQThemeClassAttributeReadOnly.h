#pragma once

#include "NQObjectsModel/themes/NQThemeClassAttribute.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassAttribute_ReadOnlyFullName = "AttributeReadOnly";

// A data field shown read-only; the attribute's defaults.
class NQThemeClassAttributeReadOnly : public NQThemeClassAttribute {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassAttributeReadOnly, NQThemeClassAttribute)
};
