#pragma once

#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/themes/NQThemeClass.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view NQThemeClassAnimationFullName = "Animation";

// An animation the user interface plays: its type (an identifier the host
// interprets) and the width and height of its area (by default 45 points
// each), each kept as a value and a unit. No property groups. A class also
// carries, unchanged, the values of the further properties that the host
// registered for its type.
class NQThemeClassAnimation : public NQThemeClass {
public:
    NQ_THEME_CLASS_KIND(NQThemeClassAnimation, NQThemeClass)

    // Adds the names to those a class of the type copies from its document;
    // no names leaves the registry as it is. The host registers its types
    // before style objects load.
    static void registerExtensionPropertiesNames(const std::vector<std::string>& names,
                                                 std::string_view typeIdentifier);

    static constexpr _nqLayoutDimension defaultWidth() { return {45.0, NQLayoutDimensionUnit::Point}; }
    static constexpr _nqLayoutDimension defaultHeight() { return {45.0, NQLayoutDimensionUnit::Point}; }

    // None for an empty identifier.
    static std::optional<std::string>
    typeIdentifierFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);
    // The unresolved default, whole, unless both the value and the unit resolve.
    static _nqLayoutDimension widthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  const Resolver& resolver,
                                                  _nqLayoutDimension unresolvedDefault);
    static _nqLayoutDimension heightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver,
                                                   _nqLayoutDimension unresolvedDefault);

    std::optional<std::string> typeIdentifier() const;
    _nqLayoutDimension width() const;
    _nqLayoutDimension height() const;
};
