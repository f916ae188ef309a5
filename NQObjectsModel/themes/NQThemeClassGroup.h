#pragma once

#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include <memory>
#include <string_view>

inline constexpr std::string_view NQThemeClassGroupFullName = "Group";

// The groups of a panel: a container naming the classes of its caption (by
// default the theme's label class "TextBlock") and of its separator (by
// default "GroupSeparator"); "(none)" in a theme names no class.
class NQThemeClassGroup : public NQThemeClassContainerBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassGroup, NQThemeClassContainerBase)

    static std::shared_ptr<NQStyleClass>
    groupCaptionClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                    const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    groupSeparatorClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                      const Resolver& resolver);

    // None when the class named is not a theme class.
    std::shared_ptr<NQThemeClass> groupCaptionThemeClass() const;
    std::shared_ptr<NQThemeClass> groupSeparatorThemeClass() const;
};
