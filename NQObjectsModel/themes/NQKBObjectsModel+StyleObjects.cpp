// The theme table of the knowledge base, and the container's operations on
// style objects (design systems and themes).

#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

NQ_REGISTRATION(ThemeTable) {
    NQKBObjectsTables::registerKind<NQTheme>(std::string(NQObjectTypeIdentifierTheme), "themesByName.nq");
}

std::shared_ptr<NQStyleKBObject>
NQKBObjectsModel::styleKBObjectForName(std::optional<std::string_view> name) const {
    if (auto designSystem = designSystemsForName(name)) {
        return designSystem;
    }
    return themeForName(name);
}

std::vector<std::shared_ptr<NQStyleKBObject>> NQKBObjectsModel::styleKBObjects() const {
    const Table<NQDesignSystemObject>& designSystems = designSystemsByName();
    const Table<NQTheme>& themes = themesByName();
    std::vector<std::shared_ptr<NQStyleKBObject>> objects;
    objects.reserve(designSystems.size() + themes.size());
    for (const auto& entry : designSystems) {
        objects.push_back(entry.second);
    }
    for (const auto& entry : themes) {
        objects.push_back(entry.second);
    }
    return objects;
}
