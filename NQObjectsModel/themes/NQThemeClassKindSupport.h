#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/themes/NQThemeClass.h"

#include <memory>

// What the rows and getters of several kinds share.

// The class that a reference property of a theme class names (the class
// being its own default resolver), when it is of the kind T; none otherwise.
template <typename T = NQThemeClass>
std::shared_ptr<T> NQReferencedThemeClass(const NQThemeClass& themeClass, NQStyleClassPropertyName name) {
    return std::dynamic_pointer_cast<T>(NQStyleClassHelper::styleClassProperty(
        name, themeClass.styleClass(), themeClass.propertyDefaultResolver()));
}

// A loader that reads its property only in a theme, as a theme's; a design
// system's class stores nothing.
template <NQStylePropertyLoader Load>
NQValue NQThemeOnlyProperty(const NQValue& value, NQObjectType styleObjectType) {
    return styleObjectType == NQObjectType::Theme ? Load(value, NQObjectType::Theme) : NQValue();
}
