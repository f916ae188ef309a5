// The work-with and dashboard tables of the knowledge base, and the
// container's operations on work-with objects.

#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"

// Both kinds use the same class, so the type identifier is what tells their tables apart.
NQ_REGISTRATION(PanelTables) {
    NQKBObjectsTables::registerKind<NQQVObjectModel>(std::string(NQObjectTypeIdentifierWorkWith),
                                                     "workWithsByName.nq");
    NQKBObjectsTables::registerKind<NQQVObjectModel>(std::string(NQObjectTypeIdentifierDashboard),
                                                     "dashboardsByName.nq");
}

// Builds the index on first use and keeps it until setWorkWith resets it. It takes no lock itself:
// callers must hold _workWithsByBusinessComponentNameMutex, and for as long as they use the
// returned reference.
const NQKBObjectsModel::Table<NQQVObjectModel>&
NQKBObjectsModel::builtWorkWithsByBusinessComponentName() const {
    if (!_workWithsByBusinessComponentName) {
        Table<NQQVObjectModel> table;
        for (const auto& entry : workWithsByName()) {
            if (auto businessComponent = entry.second->businessComponent()) {
                // Objects without a business component are left out. When two share one, ignoring
                // case, the later in table order replaces the earlier.
                table.insert_or_assign(NQString::lowercase(*businessComponent), entry.second);
            }
        }
        _workWithsByBusinessComponentName = std::move(table);
    }
    return *_workWithsByBusinessComponentName;
}

NQKBObjectsModel::Table<NQQVObjectModel> NQKBObjectsModel::workWithsByBusinessComponentName() const {
    // The table is returned by value, copied under the lock, so a later reset does not affect the
    // caller's copy.
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    return builtWorkWithsByBusinessComponentName();
}

std::shared_ptr<NQQVObjectModel>
NQKBObjectsModel::workWithForBusinessComponent(std::optional<std::string_view> name) const {
    if (!name) {
        return nullptr;
    }
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    const Table<NQQVObjectModel>& table = builtWorkWithsByBusinessComponentName();
    // The keys were lower-cased when the index was built, so the name must be too.
    auto found = table.find(NQString::lowercase(*name));
    return found == table.end() ? nullptr : found->second;
}

void NQKBObjectsModel::setWorkWith(const std::shared_ptr<NQQVObjectModel>& workWith) {
    if (!workWith || !workWith->name()) {
        return;
    }
    workWith->assignParentModelObject(sharedAs<NQKBObjectsModel>());
    // One lock covers both the table change and the reset, so a lookup by business component
    // cannot see the new table with the old index.
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    _tables.mutableTable<NQQVObjectModel>(NQObjectTypeIdentifierWorkWith)
        .insert_or_assign(NQString::lowercase(*workWith->name()), workWith);
    // Rebuilt on next use, so that it always agrees with the work-with table,
    // whether the object replaced another one or has a new name.
    _workWithsByBusinessComponentName.reset();
}
