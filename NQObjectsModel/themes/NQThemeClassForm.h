#pragma once

#include "NQObjectsModel/themes/NQThemeClassBase.h"

#include <cstdint>
#include <memory>
#include <string_view>

class NQCallOptions;

inline constexpr std::string_view NQThemeClassFormFullName = "Form";

// What a panel's content does when the size available to it changes.
enum class NQFormContentSizeChangeType : uint8_t {
    Default = 0, // "nq_default"
    Resize = 1,
    Scroll = 2,
};

// The appearance a panel's input views take.
enum class NQInputViewAppearance : uint8_t {
    Default = 0, // "nq_default"
    Light = 1,
    Dark = 2,
};

// A panel as a whole: the base's groups, then how the panel is presented
// when another calls it (its call options, read from seven keys together),
// what its content does when its size changes, and its input views'
// appearance. Only a document's "Form" entry makes one: no theme holds a
// form class by default. The class-level getters serve any style class.
class NQThemeClassForm : public NQThemeClassBase {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassForm, NQThemeClassBase)

    // None without call options. Options holding design-system token
    // references are resolved for the class's design system (without a
    // class, the current style object's) and stay unresolved elsewhere.
    static std::shared_ptr<NQCallOptions>
    callOptionsFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // Default when nothing sets one.
    static NQFormContentSizeChangeType
    contentSizeChangeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                    const Resolver& resolver);
    static NQInputViewAppearance
    inputViewAppearanceFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                      const Resolver& resolver);

    // Never none: empty call options when nothing sets them.
    std::shared_ptr<NQCallOptions> callOptions() const;
    NQFormContentSizeChangeType contentSizeChange() const {
        return contentSizeChangeFromStyleClass(styleClass(), propertyDefaultResolver());
    }
    NQInputViewAppearance inputViewAppearance() const {
        return inputViewAppearanceFromStyleClass(styleClass(), propertyDefaultResolver());
    }
};
