#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithBackground.h"
#include "NQObjectsModel/styles/NQStyleClassWithFont.h"
#include "NQObjectsModel/styles/NQStyleClassWithShadow.h"
#include "NQObjectsModel/themes/NQThemeClass.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view NQThemeClassApplicationBarsFullName = "ApplicationBars";

// How a navigation bar shows a large title.
enum class NQApplicationBarsLargeTitleMode : uint8_t {
    Automatic = 0,
    Inherit = 1,
    Always = 2,
    Never = 3,
};

// The application's navigation bars: title image, large titles, the classes
// of the default and back buttons, the back button's image and text, and
// the bar's own font, background and shadow groups (it derives from the
// root, not the base). Its defaults: the system font size, normal weight and
// style, no category, the default image mode, and an elevation of 4, or 0
// for a bar with a transparent background and no background image.
class NQThemeClassApplicationBars : public NQThemeClass,
                                    public NQStyleClassWithBackground,
                                    public NQStyleClassWithShadow,
                                    public NQStyleClassWithFont {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassApplicationBars, NQThemeClass)

    // The kind's defaults for any style class (a design system's too).
    static Resolver appBarDefaultResolver();
    // The class itself for a theme class, else the kind's defaults.
    static Resolver appBarPropertyDefaultResolver(const std::shared_ptr<NQStyleClass>& styleClass);

    // Image names; an empty one counts as none.
    static std::optional<std::string>
    titleImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static std::optional<std::string>
    backButtonImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static NQApplicationBarsLargeTitleMode
    largeTitleModeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver,
                                 NQApplicationBarsLargeTitleMode unresolvedDefault);
    static std::shared_ptr<NQStyleClass>
    defaultButtonClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    backButtonClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // The text in the current language.
    static std::optional<std::string>
    backButtonTextFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

    std::optional<std::string> titleImage() const {
        return titleImageFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<std::string> backButtonImage() const {
        return backButtonImageFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    std::optional<std::string> backButtonText() const {
        return backButtonTextFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    NQApplicationBarsLargeTitleMode largeTitleMode() const {
        return largeTitleModeFromStyleClass(styleClass(), propertyDefaultResolver(),
                                            NQApplicationBarsLargeTitleMode::Automatic);
    }
    // None when the class named is not a theme class.
    std::shared_ptr<NQThemeClass> defaultButtonThemeClass() const;
    std::shared_ptr<NQThemeClass> backButtonThemeClass() const;
};
