#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithPadding.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <string_view>

inline constexpr std::string_view NQThemeClassButtonFullName = "Button";

// Buttons: the base's groups, then padding; 15-point text of normal weight,
// and no text or border colour unless a class sets one (the control's own
// colours apply).
class NQThemeClassButton : public NQThemeClassBase, public NQStyleClassWithPadding {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassButton, NQThemeClassBase)
};
