#pragma once

#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"
#include "styles/NQStyleTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace nqtest {

// A theme loaded from its document; none (and a failure) on an error.
inline std::shared_ptr<NQTheme> loadTheme(std::string_view document) {
    auto theme = NQStyleKBObject::styleKBObjectWithName<NQTheme>("Orchard", json(document), {});
    EXPECT_TRUE(theme.has_value()) << (theme ? "" : theme.error().description());
    return theme ? *theme : nullptr;
}

// The theme's class of that name as a class of the kind; none (and a failure) otherwise.
template <typename Kind>
std::shared_ptr<Kind> themeClassOf(const std::shared_ptr<NQTheme>& theme, std::string_view name) {
    auto themeClass =
        theme ? std::dynamic_pointer_cast<Kind>(theme->themeClassForFullName(std::string(name))) : nullptr;
    EXPECT_NE(themeClass, nullptr) << name;
    return themeClass;
}

// What the kind's own properties read from the metadata for a class of a design system.
inline NQStyleClassPropertyValues designSystemValues(const NQThemeClassKind& kind,
                                                     std::string_view metadata) {
    NQStyleClassPropertyValues values;
    kind.classSpecificProperties()->loadPropertiesValuesByName(values, json(metadata),
                                                               NQObjectType::DesignSystem);
    return values;
}

} // namespace nqtest
