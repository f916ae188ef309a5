#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/panels/NQQVObjectModel.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQResources.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQKBObjectsModel)

namespace {
constexpr std::string_view attributeInfoByNameKey = "attributeInfoByName.nq";
constexpr std::string_view businessComponentsByNameKey = "businessComponentsByName.nq";
constexpr std::string_view dashboardsByNameKey = "dashboardsByName.nq";
constexpr std::string_view designSystemsByNameKey = "designSystemsByName.nq";
constexpr std::string_view domainInfoByNameKey = "domainInfoByName.nq";
constexpr std::string_view proceduresByNameKey = "proceduresByName.nq";
constexpr std::string_view sdtInfoByNameKey = "sdtInfoByName.nq";
constexpr std::string_view themesByNameKey = "themesByName.nq";
constexpr std::string_view workWithsByNameKey = "workWithsByName.nq";
constexpr std::string_view resourcesKey = "resources.nq";

template <typename T>
NQKBObjectsModel::Table<T> tableOfKind(const NQKBObjectsModel::ObjectModelsById& objectModelsById,
                                       std::string_view identifier) {
    NQKBObjectsModel::Table<T> table;
    auto found = objectModelsById.find(std::string(identifier));
    if (found == objectModelsById.end()) {
        return table;
    }
    table.reserve(found->second.size());
    for (const auto& [name, object] : found->second) {
        if (auto typed = std::dynamic_pointer_cast<T>(object)) {
            table.emplace(name, std::move(typed));
        }
    }
    return table;
}

template <typename T>
std::shared_ptr<T> lookUp(const NQKBObjectsModel::Table<T>& table, std::optional<std::string_view> name) {
    if (!name) {
        return nullptr;
    }
    auto found = table.find(NQString::lowercase(*name));
    return found == table.end() ? nullptr : found->second;
}

template <typename T>
void adopt(const NQKBObjectsModel::Table<T>& table, const std::shared_ptr<NQModelObject>& parent) {
    for (const auto& entry : table) {
        entry.second->assignParentModelObject(parent);
    }
}

using ObjectLookup = std::shared_ptr<NQObject> (*)(const NQKBObjectsModel&, std::optional<std::string_view>);

template <auto Lookup>
std::shared_ptr<NQObject> objectLookup(const NQKBObjectsModel& model, std::optional<std::string_view> name) {
    return (model.*Lookup)(name);
}

// A procedure of the table, only when it is (or is not) a data provider.
template <bool DataProvider>
std::shared_ptr<NQObject> procedureLookup(const NQKBObjectsModel& model, std::optional<std::string_view> name) {
    auto procedure = model.procedureForName(name);
    return procedure && (procedure->procType() != 0) == DataProvider ? procedure : nullptr;
}

// An image of the resources' current image catalogue.
std::shared_ptr<NQObject> imageLookup(const NQKBObjectsModel& model, std::optional<std::string_view> name) {
    auto images = name && model.resources() ? model.resources()->ownCurrentImages() : nullptr;
    return images ? images->nqImageForName(*name) : nullptr;
}

// Which table each object type reads. Data providers (8) and the other
// procedures (13) share the procedure table; work-with objects (3) and
// stand-alone panels (4) share the work-with table.
constexpr std::pair<NQObjectType, ObjectLookup> objectLookupsByType[] = {
    {NQObjectType::Image, imageLookup},
    {NQObjectType::Dashboard, objectLookup<&NQKBObjectsModel::dashboardForName>},
    {NQObjectType::WorkWith, objectLookup<&NQKBObjectsModel::workWithForName>},
    {NQObjectType::Panel, objectLookup<&NQKBObjectsModel::workWithForName>},
    {NQObjectType::BusinessComponent, objectLookup<&NQKBObjectsModel::businessComponentForName>},
    {NQObjectType::Attribute, objectLookup<&NQKBObjectsModel::attributeInfoForName>},
    {NQObjectType::Domain, objectLookup<&NQKBObjectsModel::domainInfoForName>},
    {NQObjectType::DataProvider, procedureLookup<true>},
    {NQObjectType::Procedure, procedureLookup<false>},
    {NQObjectType::Theme, objectLookup<&NQKBObjectsModel::themeForName>},
    {NQObjectType::StructuredDataType, objectLookup<&NQKBObjectsModel::sdtInfoForName>},
    {NQObjectType::DesignSystem, objectLookup<&NQKBObjectsModel::designSystemsForName>},
};
} // namespace

std::shared_ptr<NQKBObjectsModel> NQKBObjectsModel::create(const ObjectModelsById& objectModelsById,
                                                           std::shared_ptr<NQResources> resources) {
    auto model =
        std::make_shared<NQKBObjectsModel>(ConstructionKey(), objectModelsById, std::move(resources));
    model->adoptObjects();
    return model;
}

NQKBObjectsModel::NQKBObjectsModel(ConstructionKey, const ObjectModelsById& objectModelsById,
                                   std::shared_ptr<NQResources> resources)
    : _attributeInfoByName(tableOfKind<NQAttributeInfo>(objectModelsById, NQObjectTypeIdentifierAttribute)),
      _businessComponentsByName(
          tableOfKind<NQBusinessComponentModel>(objectModelsById, NQObjectTypeIdentifierBusinessComponent)),
      _dashboardsByName(tableOfKind<NQQVObjectModel>(objectModelsById, NQObjectTypeIdentifierDashboard)),
      _designSystemsByName(
          tableOfKind<NQDesignSystemObject>(objectModelsById, NQObjectTypeIdentifierDesignSystem)),
      _domainInfoByName(tableOfKind<NQDomainInfo>(objectModelsById, NQObjectTypeIdentifierDomain)),
      _proceduresByName(tableOfKind<NQProcedureModel>(objectModelsById, NQObjectTypeIdentifierProcedure)),
      _sdtInfoByName(
          tableOfKind<NQStructureDataTypeInfo>(objectModelsById, NQObjectTypeIdentifierStructuredDataType)),
      _themesByName(tableOfKind<NQTheme>(objectModelsById, NQObjectTypeIdentifierTheme)),
      _workWithsByName(tableOfKind<NQQVObjectModel>(objectModelsById, NQObjectTypeIdentifierWorkWith)),
      _resources(resources ? std::move(resources) : std::make_shared<NQResources>()) {}

NQKBObjectsModel::NQKBObjectsModel() = default;

void NQKBObjectsModel::adoptObjects() {
    auto self = sharedAs<NQKBObjectsModel>();
    adopt(_attributeInfoByName, self);
    adopt(_businessComponentsByName, self);
    adopt(_dashboardsByName, self);
    adopt(_domainInfoByName, self);
    adopt(_proceduresByName, self);
    adopt(_sdtInfoByName, self);
    adopt(_themesByName, self);
    adopt(_designSystemsByName, self);
    adopt(_workWithsByName, self);
    if (_resources) {
        _resources->assignParentModelObject(self);
    }
}

std::shared_ptr<NQKBObjectsModel> NQKBObjectsModel::currentModel() {
    auto model = NQModel::currentModel();
    return model ? model->appModel() : nullptr;
}

std::shared_ptr<NQAttributeInfo>
NQKBObjectsModel::attributeInfoForName(std::optional<std::string_view> name) const {
    return lookUp(_attributeInfoByName, name);
}

std::shared_ptr<NQBusinessComponentModel>
NQKBObjectsModel::businessComponentForName(std::optional<std::string_view> name) const {
    return lookUp(_businessComponentsByName, name);
}

std::shared_ptr<NQQVObjectModel>
NQKBObjectsModel::dashboardForName(std::optional<std::string_view> name) const {
    return lookUp(_dashboardsByName, name);
}

std::shared_ptr<NQDesignSystemObject>
NQKBObjectsModel::designSystemsForName(std::optional<std::string_view> name) const {
    return lookUp(_designSystemsByName, name);
}

std::shared_ptr<NQDomainInfo>
NQKBObjectsModel::domainInfoForName(std::optional<std::string_view> name) const {
    return lookUp(_domainInfoByName, name);
}

std::shared_ptr<NQProcedureModel>
NQKBObjectsModel::procedureForName(std::optional<std::string_view> name) const {
    return lookUp(_proceduresByName, name);
}

std::shared_ptr<NQStructureDataTypeInfo>
NQKBObjectsModel::sdtInfoForName(std::optional<std::string_view> name) const {
    return lookUp(_sdtInfoByName, name);
}

std::shared_ptr<NQTheme> NQKBObjectsModel::themeForName(std::optional<std::string_view> name) const {
    return lookUp(_themesByName, name);
}

std::shared_ptr<NQQVObjectModel>
NQKBObjectsModel::workWithForName(std::optional<std::string_view> name) const {
    return lookUp(_workWithsByName, name);
}

std::shared_ptr<NQStyleKBObject>
NQKBObjectsModel::styleKBObjectForName(std::optional<std::string_view> name) const {
    if (auto designSystem = designSystemsForName(name)) {
        return designSystem;
    }
    return themeForName(name);
}

std::vector<std::shared_ptr<NQStyleKBObject>> NQKBObjectsModel::styleKBObjects() const {
    std::vector<std::shared_ptr<NQStyleKBObject>> objects;
    objects.reserve(_designSystemsByName.size() + _themesByName.size());
    for (const auto& entry : _designSystemsByName) {
        objects.push_back(entry.second);
    }
    for (const auto& entry : _themesByName) {
        objects.push_back(entry.second);
    }
    return objects;
}

std::shared_ptr<NQObject> NQKBObjectsModel::objectForName(std::optional<std::string_view> name,
                                                          NQObjectType type) const {
    for (const auto& [objectType, lookup] : objectLookupsByType) {
        if (objectType == type) {
            return lookup(*this, name);
        }
    }
    return nullptr;
}

const NQKBObjectsModel::Table<NQQVObjectModel>&
NQKBObjectsModel::builtWorkWithsByBusinessComponentName() const {
    if (!_workWithsByBusinessComponentName) {
        Table<NQQVObjectModel> table;
        for (const auto& entry : _workWithsByName) {
            if (auto businessComponent = entry.second->businessComponent()) {
                table.insert_or_assign(NQString::lowercase(*businessComponent), entry.second);
            }
        }
        _workWithsByBusinessComponentName = std::move(table);
    }
    return *_workWithsByBusinessComponentName;
}

NQKBObjectsModel::Table<NQQVObjectModel> NQKBObjectsModel::workWithsByBusinessComponentName() const {
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    return builtWorkWithsByBusinessComponentName();
}

std::shared_ptr<NQQVObjectModel>
NQKBObjectsModel::workWithForBusinessComponent(std::optional<std::string_view> name) const {
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    return lookUp(builtWorkWithsByBusinessComponentName(), name);
}

void NQKBObjectsModel::setWorkWith(const std::shared_ptr<NQQVObjectModel>& workWith) {
    if (!workWith || !workWith->name()) {
        return;
    }
    workWith->assignParentModelObject(sharedAs<NQKBObjectsModel>());
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    _workWithsByName.insert_or_assign(NQString::lowercase(*workWith->name()), workWith);
    // Rebuilt on next use, so that it always agrees with the work-with table,
    // whether the object replaced another one or has a new name.
    _workWithsByBusinessComponentName.reset();
}

void NQKBObjectsModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    coder.encodeObjectDictionary(_attributeInfoByName, attributeInfoByNameKey);
    coder.encodeObjectDictionary(_businessComponentsByName, businessComponentsByNameKey);
    coder.encodeObjectDictionary(_dashboardsByName, dashboardsByNameKey);
    coder.encodeObjectDictionary(_designSystemsByName, designSystemsByNameKey);
    coder.encodeObjectDictionary(_domainInfoByName, domainInfoByNameKey);
    coder.encodeObjectDictionary(_proceduresByName, proceduresByNameKey);
    coder.encodeObjectDictionary(_sdtInfoByName, sdtInfoByNameKey);
    coder.encodeObjectDictionary(_themesByName, themesByNameKey);
    coder.encodeObjectDictionary(_workWithsByName, workWithsByNameKey);
    coder.encodeObject(_resources, resourcesKey);
}

bool NQKBObjectsModel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    auto attributeInfoByName = coder.decodeObjectDictionary<NQAttributeInfo>(attributeInfoByNameKey);
    auto businessComponentsByName =
        coder.decodeObjectDictionary<NQBusinessComponentModel>(businessComponentsByNameKey);
    auto dashboardsByName = coder.decodeObjectDictionary<NQQVObjectModel>(dashboardsByNameKey);
    auto designSystemsByName = coder.decodeObjectDictionary<NQDesignSystemObject>(designSystemsByNameKey);
    auto domainInfoByName = coder.decodeObjectDictionary<NQDomainInfo>(domainInfoByNameKey);
    auto proceduresByName = coder.decodeObjectDictionary<NQProcedureModel>(proceduresByNameKey);
    auto sdtInfoByName = coder.decodeObjectDictionary<NQStructureDataTypeInfo>(sdtInfoByNameKey);
    auto themesByName = coder.decodeObjectDictionary<NQTheme>(themesByNameKey);
    auto workWithsByName = coder.decodeObjectDictionary<NQQVObjectModel>(workWithsByNameKey);
    auto resources = coder.decodeObjectOfClass<NQResources>(resourcesKey);
    if (!attributeInfoByName || !businessComponentsByName || !dashboardsByName || !designSystemsByName ||
        !domainInfoByName || !proceduresByName || !sdtInfoByName || !themesByName || !workWithsByName ||
        !resources) {
        return false;
    }
    _attributeInfoByName = std::move(*attributeInfoByName);
    _businessComponentsByName = std::move(*businessComponentsByName);
    _dashboardsByName = std::move(*dashboardsByName);
    _designSystemsByName = std::move(*designSystemsByName);
    _domainInfoByName = std::move(*domainInfoByName);
    _proceduresByName = std::move(*proceduresByName);
    _sdtInfoByName = std::move(*sdtInfoByName);
    _themesByName = std::move(*themesByName);
    _workWithsByName = std::move(*workWithsByName);
    _resources = std::move(resources);
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    _workWithsByBusinessComponentName.reset();
    return true;
}
