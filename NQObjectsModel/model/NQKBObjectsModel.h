#pragma once

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/model/NQKBObjectsTables.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NQAttributeInfo;
class NQBusinessComponentModel;
class NQDesignSystemObject;
class NQDomainInfo;
class NQProcedureModel;
class NQQVObjectModel;
class NQResources;
class NQStructureDataTypeInfo;
class NQStyleKBObject;
class NQTheme;

// The knowledge-base objects of one application by kind, each table keyed by
// lower-cased name, and the application's resources. Lookups ignore case.
// The tables are those the subsystems register (NQKBObjectsTables), each of
// its own class; the typed accessors below need the classes only declared.
// The operations on work-with objects and on style objects are defined with
// those subsystems (panels/NQKBObjectsModel+WorkWiths.cpp,
// themes/NQKBObjectsModel+StyleObjects.cpp).
class NQKBObjectsModel : public NQModelObjectChild {
protected:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQKBObjectsModel)

    template <typename T> using Table = NQKBTable<T>;
    // Name tables keyed by object-type identifier (NQObjectTypeIdentifier... of NQObjectType.h).
    using ObjectModelsById = NQKBObjectModelsById;

    // The tables of the registered kinds (made from objects by identifier,
    // each table keeping the objects of its class, or the tables a load
    // filled); no resources gives new empty ones. Every object and the
    // resources get the container as parent.
    static std::shared_ptr<NQKBObjectsModel> create(NQKBObjectsTables tables = {},
                                                    std::shared_ptr<NQResources> resources = nullptr);
    NQKBObjectsModel(ConstructionKey, NQKBObjectsTables tables, std::shared_ptr<NQResources> resources);
    // The empty instance that an archive fills.
    NQKBObjectsModel();

    // The application model of the current model, or none.
    static std::shared_ptr<NQKBObjectsModel> currentModel();

    const Table<NQAttributeInfo>& attributeInfoByName() const;
    const Table<NQBusinessComponentModel>& businessComponentsByName() const;
    const Table<NQQVObjectModel>& dashboardsByName() const;
    const Table<NQDesignSystemObject>& designSystemsByName() const;
    const Table<NQDomainInfo>& domainInfoByName() const;
    const Table<NQProcedureModel>& proceduresByName() const;
    const Table<NQStructureDataTypeInfo>& sdtInfoByName() const;
    const Table<NQTheme>& themesByName() const;
    const Table<NQQVObjectModel>& workWithsByName() const;
    const NQKBObjectsTables& tables() const { return _tables; }
    const std::shared_ptr<NQResources>& resources() const { return _resources; }

    // By name, without regard to case; none for a missing name or no name.
    std::shared_ptr<NQAttributeInfo> attributeInfoForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQBusinessComponentModel>
    businessComponentForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQQVObjectModel> dashboardForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQDesignSystemObject> designSystemsForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQDomainInfo> domainInfoForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQProcedureModel> procedureForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQStructureDataTypeInfo> sdtInfoForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQTheme> themeForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQQVObjectModel> workWithForName(std::optional<std::string_view> name) const;

    // The design system of that name, else the theme of that name.
    std::shared_ptr<NQStyleKBObject> styleKBObjectForName(std::optional<std::string_view> name) const;
    // All design systems, then all themes.
    std::vector<std::shared_ptr<NQStyleKBObject>> styleKBObjects() const;

    // The object of that name in the table the object type selects; none for other types.
    std::shared_ptr<NQObject> objectForName(std::optional<std::string_view> name, NQObjectType type) const;

    // Lower-cased business-component name to the work-with object built on it,
    // built on first use from the work-with table.
    Table<NQQVObjectModel> workWithsByBusinessComponentName() const;
    std::shared_ptr<NQQVObjectModel> workWithForBusinessComponent(std::optional<std::string_view> name) const;

    // Adds the work-with object under its lower-cased name, replacing one of that
    // name, and makes the container its parent; an object without a name is
    // ignored. Not synchronised with readers of the work-with table.
    void setWorkWith(const std::shared_ptr<NQQVObjectModel>& workWith);

    // The container's parent, the model that adopts it, is never archived.
    std::optional<bool> parentModelObjectNSCoding() const override { return false; }

    // The tables of the registered kinds and the resources, each required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Gives every object of every table, then the resources, the container as parent.
    void adoptObjects();

private:
    const Table<NQQVObjectModel>& builtWorkWithsByBusinessComponentName() const;

    NQKBObjectsTables _tables;
    std::shared_ptr<NQResources> _resources;

    mutable std::mutex _workWithsByBusinessComponentNameMutex;
    mutable std::optional<Table<NQQVObjectModel>> _workWithsByBusinessComponentName;
};
