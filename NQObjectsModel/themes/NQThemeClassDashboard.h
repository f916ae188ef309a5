#pragma once

#include "NQObjectsModel/themes/NQThemeClass.h"

#include <memory>
#include <string_view>

class NQThemeClassList;
class NQThemeClassTab;

inline constexpr std::string_view NQThemeClassDashboardFullName = "Menu";

// Dashboards: the classes a dashboard is shown with as a grid and as tabs,
// by default the theme's "Grid" and "Tab". No property groups.
class NQThemeClassDashboard : public NQThemeClass {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassDashboard, NQThemeClass)

    static std::shared_ptr<NQStyleClass>
    dashboardGridClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    dashboardTabClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                    const Resolver& resolver);
    // None when the class named is of another kind.
    std::shared_ptr<NQThemeClassList> dashboardGridClass() const;
    std::shared_ptr<NQThemeClassTab> dashboardTabClass() const;
};
