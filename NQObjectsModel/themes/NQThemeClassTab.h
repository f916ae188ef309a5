#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/themes/NQThemeClassContainerBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

inline constexpr std::string_view NQThemeClassTabFullName = "Tab";

// Where a tab control's strip stands.
enum class NQThemeClassTabPosition : uint8_t {
    Default = 0, // any position but the bottom
    Bottom = 1,
};

// Tab controls: the container base's groups, where the strip stands, the
// colours of its separator line (by default the system's opaque separator
// colour), selection indicator and background, its height, and the classes
// of the selected and unselected pages (by default the theme's
// "TabPageSelected" and "TabPageUnselected").
class NQThemeClassTab : public NQThemeClassContainerBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassTab, NQThemeClassContainerBase)

    static std::shared_ptr<NQStyleClass>
    selectedTabPageClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    unselectedTabPageClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver);
    static NQThemeClassTabPosition tabsPositionFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver,
                                                              NQThemeClassTabPosition unresolvedDefault);
    static std::optional<NQColor>
    tabStripSeparatorColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver);
    static std::optional<NQColor>
    tabStripIndicatorColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver);
    static std::optional<NQColor>
    tabStripBackgroundColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                          const Resolver& resolver);
    // Points.
    static double tabStripHeightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                               const Resolver& resolver, double unresolvedDefault);

    // None when the class named is no theme class.
    std::shared_ptr<NQThemeClass> selectedTabPageClass() const;
    std::shared_ptr<NQThemeClass> unselectedTabPageClass() const;
    NQThemeClassTabPosition tabsPosition() const;
    // Never none: the system's opaque separator colour when nothing gives one.
    NQColor tabStripSeparatorColor() const;
    std::optional<NQColor> tabStripSeparatorColorResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> tabStripIndicatorColor() const {
        return tabStripIndicatorColorResolvingToDefaultValue(true);
    }
    std::optional<NQColor> tabStripIndicatorColorResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> tabStripBackgroundColor() const {
        return tabStripBackgroundColorResolvingToDefaultValue(true);
    }
    std::optional<NQColor> tabStripBackgroundColorResolvingToDefaultValue(bool resolve) const;
    // 0 when nothing sets it.
    double tabStripHeight() const;
};
