#include "NQObjectsModel/styles/NQDesignSystemStyleClassCorePropertyLoader.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/themes/NQThemeClass.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include <map>
#include <vector>

namespace {

// One class of each library kind, made once, that answers for its kind.
std::vector<std::shared_ptr<NQThemeClass>> kindClasses() {
    static std::mutex mutex;
    static std::map<const NQThemeClassKind*, std::shared_ptr<NQThemeClass>> made;
    std::vector<std::shared_ptr<NQThemeClass>> classes;
    std::scoped_lock lock(mutex);
    for (const auto& [name, kind] : NQThemeClassKind::library().entries()) {
        auto& themeClass = made[kind];
        if (!themeClass) {
            themeClass = kind->make(name, NQValue());
        }
        classes.push_back(themeClass);
    }
    return classes;
}

} // namespace

std::optional<NQStyleClassPropertyValues>
NQDesignSystemStyleClassCorePropertyLoader::loadStyleClassPropertiesFromMetadata(
    const NQValue& metadata) const {
    NQStyleClassPropertyValues values;
    for (const auto& [name, helper] : NQStyleClassHelper::registry().entries()) {
        helper->loadPropertiesValuesByName(values, metadata, NQObjectType::DesignSystem);
    }
    for (const auto& kind : kindClasses()) {
        kind->loadClassSpecificPropertiesValuesByName(values, metadata, NQObjectType::DesignSystem);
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
    for (const auto& kind : kindClasses()) {
        if (kind->convertibleStyleClassSpecificPropertyNames().contains(property)) {
            return kind->convertDesignSystemTokenValueForClassSpecificProperty(value, property);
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
        for (const auto& kind : kindClasses()) {
            _names.insert(kind->convertibleStyleClassSpecificPropertyNames().begin(),
                          kind->convertibleStyleClassSpecificPropertyNames().end());
        }
    });
    return _names;
}
