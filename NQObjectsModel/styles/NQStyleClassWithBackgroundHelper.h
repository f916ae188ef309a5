#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleClassWithBackground.h"
#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

using NQStyleClassWithBackgroundWrapper = NQStyleClassWrapper<NQStyleClassWithBackground>;

// The background group: "background_color", "highlighted_background_color"
// (colours), "background_image", "highlighted_image" (image references) and
// "background_image_mode" ("tile" gives Tile, any other text Default).
class NQStyleClassWithBackgroundHelper final : public NQStyleClassHelper {
public:
    static const NQStyleClassWithBackgroundHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    static std::optional<NQColor>
    backgroundColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver,
                                  const Overrides& overrides = nullptr);
    static std::optional<NQColor>
    highlightedBackgroundColorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver, const Overrides& overrides = nullptr);
    static std::optional<std::string>
    backgroundImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver,
                                  const Overrides& overrides = nullptr);
    static std::optional<std::string>
    highlightedBackgroundImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver, const Overrides& overrides = nullptr);
    // Unset when no source gives a mode.
    static NQBackgroundImageMode
    backgroundImageModeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                      const Resolver& resolver);
    // None when no source gives a mode (a one-byte number).
    static std::optional<NQBackgroundImageMode>
    backgroundImageMode(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver,
                        const Overrides& overrides = nullptr);

    // The class and resolver as an NQStyleClassWithBackground (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithBackground>
    styleClassWithBackgroundFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithBackgroundHelper() = default;
};
