/*
 * Keeps the registries of theme class kinds and answers questions about a kind by walking the
 * kinds it derives from. Kinds refer to their base by class name, so the walk resolves a name
 * through the registries at each step, and the bases must be registered before it runs. Own
 * properties and defaults come from the nearest kind that has them, while property groups add up
 * along the whole lineage.
 */
#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include "NQObjectsModel/styles/NQStyleClassHelper.h"

#include <algorithm>
#include <ranges>
#include <set>

NQRegistry<const NQThemeClassKind*>& NQThemeClassKind::library() {
    // Built on the first call, so a registration that runs during initialisation finds it ready
    // whatever the order of the source files.
    static NQRegistry<const NQThemeClassKind*> kinds;
    return kinds;
}

NQRegistry<const NQThemeClassKind*>& NQThemeClassKind::host() {
    static NQRegistry<const NQThemeClassKind*> kinds;
    return kinds;
}

const NQThemeClassKind* NQThemeClassKind::forClassName(std::string_view className) {
    // The library is asked first, so a host kind registered under a library class name does not
    // replace it here.
    if (auto kind = library().find(className)) {
        return *kind;
    }
    return host().find(className).value_or(nullptr);
}

const NQThemeClassKind* NQThemeClassKind::forTopLevelEntry(std::string_view name) {
    for (const auto& [className, kind] : library().entries()) {
        if (kind->madeFromTopLevelEntry && kind->fullName == name) {
            return kind;
        }
    }
    return nullptr;
}

const NQThemeClassKind* NQThemeClassKind::hostKindForEntry(std::string_view name) {
    const std::string entryName(name);
    // For "Chart" this tries "ChartThemeClass", then "QVChartThemeClass".
    for (const std::string& className : {entryName + "ThemeClass", "QV" + entryName + "ThemeClass"}) {
        if (auto kind = host().find(className)) {
            return *kind;
        }
    }
    return nullptr;
}

std::vector<const NQThemeClassKind*> NQThemeClassKind::requiredTopLevelKinds() {
    std::vector<const NQThemeClassKind*> kinds;
    for (const auto& [className, kind] : library().entries()) {
        if (kind->requiredTopLevel) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

std::vector<const NQThemeClassKind*> NQThemeClassKind::lineage() const {
    std::vector<const NQThemeClassKind*> kinds;
    std::set<const NQThemeClassKind*> visited;
    // The insert fails on a kind already seen, so A deriving from B deriving from A gives A, B and
    // stops. A base name that is not registered gives null and ends the walk as well.
    for (const NQThemeClassKind* kind = this; kind && visited.insert(kind).second;
         kind = kind->superKind.empty() ? nullptr : forClassName(kind->superKind)) {
        kinds.push_back(kind);
    }
    return kinds;
}

bool NQThemeClassKind::isKindOf(std::string_view kindClassName) const {
    return std::ranges::any_of(
        lineage(), [kindClassName](const auto* kind) { return kind->className == kindClassName; });
}

const NQStyleClassHelper* NQThemeClassKind::classSpecificProperties() const {
    for (const NQThemeClassKind* kind : lineage()) {
        // The nearest set replaces those further up; nothing is merged.
        if (kind->ownProperties) {
            return kind->ownProperties;
        }
    }
    return nullptr;
}

std::vector<const NQStyleClassHelper*> NQThemeClassKind::allPropertyGroups() const {
    std::vector<const NQStyleClassHelper*> groups;
    // lineage() runs nearest first, so it is reversed to put the root's groups at the front.
    for (const NQThemeClassKind* kind : lineage() | std::views::reverse) {
        for (const PropertyGroup group : kind->propertyGroups) {
            groups.push_back(&group());
        }
    }
    return groups;
}

NQValue NQThemeClassKind::defaultValue(const std::shared_ptr<NQStyleClass>& styleClass,
                                       NQStyleClassPropertyName name) const {
    for (const NQThemeClassKind* kind : lineage()) {
        const auto row = std::ranges::find(kind->defaults, name, &NQThemeClassDefault::name);
        // Finding the row ends the search even if its value is absent, which lets a kind cancel an
        // inherited default.
        if (row != kind->defaults.end()) {
            return row->value(styleClass);
        }
    }
    return NQValue();
}
