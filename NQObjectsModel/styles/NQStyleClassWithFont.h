#pragma once

#include "NQFoundation/fonts/NQFont.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"
#include "NQObjectsModel/themes/NQThemeKeywordTypes.h"

#include <optional>
#include <string>

// The text of an element: its colours, its font and the values the font is
// made from. Each getter resolves with the default resolver; its twin with a
// flag only when the flag is true. Keyword codes are none when nothing sets
// them (or a class sets them to nothing, Unset).
class NQStyleClassWithFont : public virtual NQStyleClassWithResolver {
public:
    std::optional<NQFont> font() const { return fontResolvingToDefaultValue(true); }
    std::optional<NQColor> foreColor() const { return foreColorResolvingToDefaultValue(true); }
    std::optional<NQColor> highlightedForeColor() const {
        return highlightedForeColorResolvingToDefaultValue(true);
    }
    std::optional<NQColor> inviteMessageColor() const {
        return inviteMessageColorResolvingToDefaultValue(true);
    }
    // Points; 0 when not set.
    double fontSize() const { return fontSizeResolvingToDefaultValue(true); }
    std::optional<NQFontWeightType> fontWeight() const { return fontWeightResolvingToDefaultValue(true); }
    // Whether the text is struck through; false when not set.
    bool fontStrikeThrough() const;
    std::optional<NQFontStyleType> fontStyle() const { return fontStyleResolvingToDefaultValue(true); }
    std::optional<NQFontCategoryType> fontCategory() const {
        return fontCategoryResolvingToDefaultValue(true);
    }
    std::optional<std::string> fontFamily() const { return fontFamilyResolvingToDefaultValue(true); }

    // Without resolving: none without a class, else the font of the class's
    // own values (the defaults still complete it where the class sets some).
    std::optional<NQFont> fontResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> foreColorResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> highlightedForeColorResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> inviteMessageColorResolvingToDefaultValue(bool resolve) const;
    double fontSizeResolvingToDefaultValue(bool resolve) const;
    std::optional<NQFontWeightType> fontWeightResolvingToDefaultValue(bool resolve) const;
    std::optional<NQFontStyleType> fontStyleResolvingToDefaultValue(bool resolve) const;
    std::optional<NQFontCategoryType> fontCategoryResolvingToDefaultValue(bool resolve) const;
    std::optional<std::string> fontFamilyResolvingToDefaultValue(bool resolve) const;
};
