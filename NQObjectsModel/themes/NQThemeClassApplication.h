#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view NQThemeClassApplicationFullName = "Application";

// The application-wide look: the date pickers' and prompts' images, the
// primary colour (and its dark variant), the accent colour and the action
// tint colour, the first source of the theme's key colour. No defaults of
// its own. The class-level getters serve any style class (a design
// system's too) with any resolver.
class NQThemeClassApplication : public NQThemeClassBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassApplication, NQThemeClassBase)

    // Image names; an empty one counts as none.
    static std::optional<std::string>
    datePickerImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static std::optional<std::string>
    promptImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static std::optional<NQColor> primaryColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                             const Resolver& resolver);
    static std::optional<NQColor>
    primaryColorDarkFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static std::optional<NQColor> accentColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver);
    static std::optional<NQColor>
    actionTintColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

    std::optional<std::string> datePickerImage() const {
        return datePickerImageFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<std::string> promptImage() const {
        return promptImageFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<NQColor> primaryColor() const {
        return primaryColorFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<NQColor> primaryColorDark() const {
        return primaryColorDarkFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<NQColor> accentColor() const {
        return accentColorFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<NQColor> actionTintColor() const {
        return actionTintColorFromStyleClass(styleClass(), propertyDefaultResolver());
    }
};
