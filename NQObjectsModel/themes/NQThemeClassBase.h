#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithBackground.h"
#include "NQObjectsModel/styles/NQStyleClassWithBorder.h"
#include "NQObjectsModel/styles/NQStyleClassWithFont.h"
#include "NQObjectsModel/styles/NQStyleClassWithMargin.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadow.h"
#include "NQObjectsModel/styles/NQStyleClassWithTransformation.h"
#include "NQObjectsModel/themes/NQThemeClass.h"

// The base of most kinds: the font, background, border, margin,
// transformation and shadow groups, with the defaults of the font, border
// and background (label colours, the system font size, a normal weight and
// style). Never made from a theme document.
class NQThemeClassBase : public NQThemeClass,
                         public NQStyleClassWithBackground,
                         public NQStyleClassWithBorder,
                         public NQStyleClassWithMargin,
                         public NQStyleClassWithShadow,
                         public NQStyleClassWithTransformation,
                         public NQStyleClassWithFont {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassBase, NQThemeClass)
};
