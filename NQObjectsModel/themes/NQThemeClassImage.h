#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithDimensions.h"
#include "NQObjectsModel/styles/NQStyleClassWithMotionEffect.h"
#include "NQObjectsModel/themes/NQImageScaleType.h"
#include "NQObjectsModel/themes/NQThemeClassAttribute.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view NQThemeClassImageFullName = "Image";

// Image controls: an attribute's groups, then the motion effect and the
// dimensions; how the image fills its frame (by default fitting it keeping
// its aspect), the image shown while it loads and whether a loading
// indicator is shown. No default placeholder-text colour.
class NQThemeClassImage : public NQThemeClassAttribute,
                          public NQStyleClassWithMotionEffect,
                          public NQStyleClassWithDimensions {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassImage, NQThemeClassAttribute)

    // A theme stores the code of a text that is no keyword as the default; a
    // design system stores nothing for it.
    static NQValue loadScaleType(const NQValue& value, NQObjectType styleObjectType);

    static NQImageScaleType scaleTypeFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver,
                                                    NQImageScaleType unresolvedDefault);
    // None for an empty name.
    static std::optional<std::string>
    placeholderImageFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    static bool showImageLoadingIndicatorFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                        const Resolver& resolver, bool unresolvedDefault);

    NQImageScaleType scaleType() const;
    std::optional<std::string> placeholderImage() const;
    bool imageLoadingIndicator() const;
};
