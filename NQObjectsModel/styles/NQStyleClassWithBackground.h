#pragma once

#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <cstdint>
#include <optional>
#include <string>

// How a background image is drawn.
enum class NQBackgroundImageMode : uint8_t {
    Default = 0, // any mode but tiling
    Tile = 1,    // the image is repeated
    Unset = 255, // what the one-byte getters answer when nothing sets the mode
};

// The background of an element: colours and images, normal and highlighted,
// and how the image is drawn. Each getter resolves with the default resolver;
// its twin with a flag only when the flag is true, so that the caller learns
// whether the class (or its parents) sets the value.
class NQStyleClassWithBackground : public virtual NQStyleClassWithResolver {
public:
    std::optional<NQColor> backgroundColor() const { return backgroundColorResolvingToDefaultValue(true); }
    std::optional<NQColor> highlightedBackgroundColor() const {
        return highlightedBackgroundColorResolvingToDefaultValue(true);
    }
    // Image names.
    std::optional<std::string> backgroundImage() const {
        return backgroundImageResolvingToDefaultValue(true);
    }
    std::optional<std::string> highlightedBackgroundImage() const {
        return highlightedBackgroundImageResolvingToDefaultValue(true);
    }
    // None when not set.
    std::optional<NQBackgroundImageMode> backgroundImageMode() const {
        return backgroundImageModeResolvingToDefaultValue(true);
    }

    std::optional<NQColor> backgroundColorResolvingToDefaultValue(bool resolve) const;
    std::optional<NQColor> highlightedBackgroundColorResolvingToDefaultValue(bool resolve) const;
    std::optional<std::string> backgroundImageResolvingToDefaultValue(bool resolve) const;
    std::optional<std::string> highlightedBackgroundImageResolvingToDefaultValue(bool resolve) const;
    std::optional<NQBackgroundImageMode> backgroundImageModeResolvingToDefaultValue(bool resolve) const;
};
