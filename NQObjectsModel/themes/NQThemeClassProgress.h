#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/themes/NQThemeClass.h"

#include <memory>
#include <optional>
#include <string_view>

inline constexpr std::string_view NQThemeClassProgressFullName = "Progress";

// A progress indicator: the classes of its animation, title and
// description, and its background colour. No property groups, no defaults;
// a theme holds one only when its document declares it.
class NQThemeClassProgress : public NQThemeClass {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassProgress, NQThemeClass)

    static std::shared_ptr<NQStyleClass>
    animationClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    titleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    descriptionClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // None when the class named is no theme class.
    std::shared_ptr<NQThemeClass> animationClassReference() const;
    std::shared_ptr<NQThemeClass> titleClassReference() const;
    std::shared_ptr<NQThemeClass> descriptionClassReference() const;
    std::optional<NQColor> backgroundColor() const;
};
