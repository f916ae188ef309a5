#pragma once

#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <memory>
#include <string_view>

inline constexpr std::string_view NQThemeClassDashboardOptionFullName = "MenuItem";

// One option of a dashboard: the base's groups and the class of the
// option's image, by default the theme's "Image".
class NQThemeClassDashboardOption : public NQThemeClassBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassDashboardOption, NQThemeClassBase)

    static std::shared_ptr<NQStyleClass>
    imageStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // None when the class named is no theme class.
    std::shared_ptr<NQThemeClass> imageThemeClass() const;
};
