#pragma once

#include "NQFoundation/enums/NQObjectType.h"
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
class NQDescriptionModelObjectChild;
class NQDesignSystemObject;
class NQDomainInfo;
class NQNamedModelObjectChild;
class NQProcedureModel;
class NQQVObjectModel;
class NQResources;
class NQStyleKBObject;
class NQTheme;

// The knowledge-base objects of one application by kind, each table keyed by
// lower-cased name, and the application's resources. Lookups ignore case.
// Kinds whose classes come later are held as their base classes.
class NQKBObjectsModel : public NQModelObjectChild {
protected:
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQKBObjectsModel)

    template <typename T> using Table = std::unordered_map<std::string, std::shared_ptr<T>>;
    // Name tables keyed by object-type identifier (NQObjectTypeIdentifier... of NQObjectType.h).
    using ObjectModelsById = std::unordered_map<std::string, Table<NQObject>>;

    // Each table takes the entry of its identifier (objects of another kind are
    // left out), else stays empty; no resources gives new empty ones. Every
    // object and the resources get the container as parent.
    static std::shared_ptr<NQKBObjectsModel> create(const ObjectModelsById& objectModelsById = {},
                                                    std::shared_ptr<NQResources> resources = nullptr);
    NQKBObjectsModel(ConstructionKey, const ObjectModelsById& objectModelsById,
                     std::shared_ptr<NQResources> resources);
    // The empty instance that an archive fills.
    NQKBObjectsModel();

    // The application model of the current model, or none.
    static std::shared_ptr<NQKBObjectsModel> currentModel();

    const Table<NQAttributeInfo>& attributeInfoByName() const { return _attributeInfoByName; }
    const Table<NQNamedModelObjectChild>& businessComponentsByName() const {
        return _businessComponentsByName;
    }
    const Table<NQQVObjectModel>& dashboardsByName() const { return _dashboardsByName; }
    const Table<NQDesignSystemObject>& designSystemsByName() const { return _designSystemsByName; }
    const Table<NQDomainInfo>& domainInfoByName() const { return _domainInfoByName; }
    const Table<NQProcedureModel>& proceduresByName() const { return _proceduresByName; }
    const Table<NQDescriptionModelObjectChild>& sdtInfoByName() const { return _sdtInfoByName; }
    const Table<NQTheme>& themesByName() const { return _themesByName; }
    const Table<NQQVObjectModel>& workWithsByName() const { return _workWithsByName; }
    const std::shared_ptr<NQResources>& resources() const { return _resources; }

    // By name, without regard to case; none for a missing name or no name.
    std::shared_ptr<NQAttributeInfo> attributeInfoForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQNamedModelObjectChild>
    businessComponentForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQQVObjectModel> dashboardForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQDesignSystemObject> designSystemsForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQDomainInfo> domainInfoForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQProcedureModel> procedureForName(std::optional<std::string_view> name) const;
    std::shared_ptr<NQDescriptionModelObjectChild> sdtInfoForName(std::optional<std::string_view> name) const;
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

    // The ten fields, each required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Gives every object of every table, then the resources, the container as parent.
    void adoptObjects();

private:
    const Table<NQQVObjectModel>& builtWorkWithsByBusinessComponentName() const;

    Table<NQAttributeInfo> _attributeInfoByName;
    Table<NQNamedModelObjectChild> _businessComponentsByName;
    Table<NQQVObjectModel> _dashboardsByName;
    Table<NQDesignSystemObject> _designSystemsByName;
    Table<NQDomainInfo> _domainInfoByName;
    Table<NQProcedureModel> _proceduresByName;
    Table<NQDescriptionModelObjectChild> _sdtInfoByName;
    Table<NQTheme> _themesByName;
    Table<NQQVObjectModel> _workWithsByName;
    std::shared_ptr<NQResources> _resources;

    mutable std::mutex _workWithsByBusinessComponentNameMutex;
    mutable std::optional<Table<NQQVObjectModel>> _workWithsByBusinessComponentName;
};
