#include "NQObjectsModel/styles/NQDesignSystemStyleClassCorePropertyLoader.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include <algorithm>
#include <vector>

namespace {

// The own properties of each library kind (the nearest kind of its lineage
// that has some), in table order.
std::vector<const NQStyleClassHelper*> kindProperties() {
    std::vector<const NQStyleClassHelper*> properties;
    for (const auto& [name, kind] : NQThemeClassKind::library().entries()) {
        const NQStyleClassHelper* own = kind->classSpecificProperties();
        // A kind without properties of its own reads those of the kind it derives from, already there.
        if (own && std::find(properties.begin(), properties.end(), own) == properties.end()) {
            properties.push_back(own);
        }
    }
    return properties;
}

} // namespace

std::optional<NQStyleClassPropertyValues>
NQDesignSystemStyleClassCorePropertyLoader::loadStyleClassPropertiesFromMetadata(
    const NQValue& metadata) const {
    NQStyleClassPropertyValues values;
    for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
        helper->loadPropertiesValuesByName(values, metadata, NQObjectType::DesignSystem);
    }
    for (const NQStyleClassHelper* kind : kindProperties()) {
        kind->loadPropertiesValuesByName(values, metadata, NQObjectType::DesignSystem);
    }
    return values.empty() ? std::nullopt : std::optional(std::move(values));
}

NQValue NQDesignSystemStyleClassCorePropertyLoader::convertDesignSystemTokenValue(
    const NQDesignSystemTokenValue& value, NQStyleClassPropertyName property) const {
    for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
        if (helper->convertibleStyleClassPropertyNames().contains(property)) {
            return helper->convertDesignSystemTokenValue(value, property);
        }
    }
    for (const NQStyleClassHelper* kind : kindProperties()) {
        if (kind->convertibleStyleClassPropertyNames().contains(property)) {
            return kind->convertDesignSystemTokenValue(value, property);
        }
    }
    return NQValue();
}

const NQDesignSystemStyleClassPropertyLoader::PropertyNames&
NQDesignSystemStyleClassCorePropertyLoader::convertibleStyleClassPropertyNames() const {
    std::call_once(_namesOnce, [this] {
        for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
            _names.insert(helper->convertibleStyleClassPropertyNames().begin(),
                          helper->convertibleStyleClassPropertyNames().end());
        }
        for (const NQStyleClassHelper* kind : kindProperties()) {
            _names.insert(kind->convertibleStyleClassPropertyNames().begin(),
                          kind->convertibleStyleClassPropertyNames().end());
        }
    });
    return _names;
}
