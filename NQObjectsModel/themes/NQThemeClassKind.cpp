#include "NQObjectsModel/themes/NQThemeClassKind.h"

#include <set>

NQRegistry<const NQThemeClassKind*>& NQThemeClassKind::library() {
    static NQRegistry<const NQThemeClassKind*> kinds;
    return kinds;
}

NQRegistry<const NQThemeClassKind*>& NQThemeClassKind::host() {
    static NQRegistry<const NQThemeClassKind*> kinds;
    return kinds;
}

const NQThemeClassKind* NQThemeClassKind::forClassName(std::string_view className) {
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

bool NQThemeClassKind::isKindOf(std::string_view kindClassName) const {
    std::set<const NQThemeClassKind*> visited;
    for (const NQThemeClassKind* kind = this; kind && visited.insert(kind).second;
         kind = kind->superKind.empty() ? nullptr : forClassName(kind->superKind)) {
        if (kind->className == kindClassName) {
            return true;
        }
    }
    return false;
}
