/*
 * Answers name lookups over the object tables of one application, and creates, archives and
 * restores the container that holds them. A typed lookup gets its table from _tables by
 * object-type identifier and finds the lower-cased name in it; objectForName instead picks a
 * lookup function by object type from a constant array, through which images, kept in the
 * resources and not in a table, are reached as well. create gives the objects their parent once
 * the model exists, and initWithCoder replaces tables and resources together. The index of
 * work-with objects by business component derives from the tables and is dropped when they are
 * replaced.
 */
#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/text/NQString.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/resources/NQImagesLocalization.h"
#include "NQObjectsModel/resources/NQLocalizedImageObject.h"
#include "NQObjectsModel/resources/NQResources.h"

#include <utility>

NQ_REGISTER_CODING_CLASS(NQKBObjectsModel)

namespace {
// The kinds' tables are written to the same coder under their own archive keys, so no kind may
// register this string as its key.
constexpr std::string_view resourcesKey = "resources.nq";

// Table keys are already lower-cased, so folding the asked name alone makes the lookup ignore
// case: "Main" finds the entry "main". No name gives none without touching the table.
template <typename T>
std::shared_ptr<T> lookUp(const NQKBObjectsModel::Table<T>& table, std::optional<std::string_view> name) {
    if (!name) {
        return nullptr;
    }
    auto found = table.find(NQString::lowercase(*name));
    return found == table.end() ? nullptr : found->second;
}

using ObjectLookup = std::shared_ptr<NQObject> (*)(const NQKBObjectsModel&, std::optional<std::string_view>);

// The object of that name in the table of the identifier, whatever its class.
template <const std::string_view& Identifier>
std::shared_ptr<NQObject> tableLookup(const NQKBObjectsModel& model, std::optional<std::string_view> name) {
    // With the identifier as a template argument, each instantiation is a plain function whose
    // address fits ObjectLookup.
    return name ? model.tables().objectForName(Identifier, NQString::lowercase(*name)) : nullptr;
}

// A procedure of the table, only when it is (or is not) a data provider.
template <bool DataProvider>
std::shared_ptr<NQObject> procedureLookup(const NQKBObjectsModel& model,
                                          std::optional<std::string_view> name) {
    auto procedure = model.procedureForName(name);
    // Any procType other than 0 counts as a data provider. For a procedure of type 0,
    // procedureLookup<true> compares false with true and answers none, while
    // procedureLookup<false> answers the procedure.
    return procedure && (procedure->procType() != 0) == DataProvider ? procedure : nullptr;
}

// An image of the resources' current image catalogue.
std::shared_ptr<NQObject> imageLookup(const NQKBObjectsModel& model, std::optional<std::string_view> name) {
    // The resources are tested because a model made by the default constructor has none until an
    // archive fills it.
    auto images = name && model.resources() ? model.resources()->ownCurrentImages() : nullptr;
    // The name goes to the catalogue as it was given, not lower-cased as for the tables.
    return images ? images->nqImageForName(*name) : nullptr;
}

// Which table each object type reads. Data providers (8) and the other
// procedures (13) share the procedure table; work-with objects (3) and
// stand-alone panels (4) share the work-with table.
constexpr std::pair<NQObjectType, ObjectLookup> objectLookupsByType[] = {
    {NQObjectType::Image, imageLookup},
    {NQObjectType::Dashboard, tableLookup<NQObjectTypeIdentifierDashboard>},
    {NQObjectType::WorkWith, tableLookup<NQObjectTypeIdentifierWorkWith>},
    {NQObjectType::Panel, tableLookup<NQObjectTypeIdentifierWorkWith>},
    {NQObjectType::BusinessComponent, tableLookup<NQObjectTypeIdentifierBusinessComponent>},
    {NQObjectType::Attribute, tableLookup<NQObjectTypeIdentifierAttribute>},
    {NQObjectType::Domain, tableLookup<NQObjectTypeIdentifierDomain>},
    {NQObjectType::DataProvider, procedureLookup<true>},
    {NQObjectType::Procedure, procedureLookup<false>},
    {NQObjectType::Theme, tableLookup<NQObjectTypeIdentifierTheme>},
    {NQObjectType::StructuredDataType, tableLookup<NQObjectTypeIdentifierStructuredDataType>},
    {NQObjectType::DesignSystem, tableLookup<NQObjectTypeIdentifierDesignSystem>},
};
} // namespace

std::shared_ptr<NQKBObjectsModel> NQKBObjectsModel::create(NQKBObjectsTables tables,
                                                           std::shared_ptr<NQResources> resources) {
    // The constructor is public so that make_shared can reach it, but its ConstructionKey is
    // protected, which keeps outside code on this path and so keeps the adoption below from being
    // left out.
    auto model =
        std::make_shared<NQKBObjectsModel>(ConstructionKey(), std::move(tables), std::move(resources));
    // This cannot move into the constructor: the objects receive a shared pointer to the model,
    // and none owns it until make_shared returns.
    model->adoptObjects();
    return model;
}

// After this constructor the resources are never null, since a missing argument is replaced by a
// new object.
NQKBObjectsModel::NQKBObjectsModel(ConstructionKey, NQKBObjectsTables tables,
                                   std::shared_ptr<NQResources> resources)
    : _tables(std::move(tables)),
      _resources(resources ? std::move(resources) : std::make_shared<NQResources>()) {}

// Leaves _resources null and gives each registered kind an empty table; initWithCoder puts the
// archived ones in their place.
NQKBObjectsModel::NQKBObjectsModel() = default;

void NQKBObjectsModel::adoptObjects() {
    auto self = sharedAs<NQKBObjectsModel>();
    _tables.adopt(self);
    if (_resources) {
        _resources->assignParentModelObject(self);
    }
}

std::shared_ptr<NQKBObjectsModel> NQKBObjectsModel::currentModel() {
    auto model = NQModel::currentModel();
    return model ? model->appModel() : nullptr;
}

// T has to be the class the kind was registered with: the tables compare class tags, and a
// mismatch answers a shared empty table, not an error. The reference points into _tables, so it
// must not be kept across a call that replaces them, such as initWithCoder. The other typed
// accessors follow the same rules.
const NQKBTable<NQAttributeInfo>& NQKBObjectsModel::attributeInfoByName() const {
    return _tables.table<NQAttributeInfo>(NQObjectTypeIdentifierAttribute);
}

const NQKBTable<NQBusinessComponentModel>& NQKBObjectsModel::businessComponentsByName() const {
    return _tables.table<NQBusinessComponentModel>(NQObjectTypeIdentifierBusinessComponent);
}

const NQKBTable<NQQVObjectModel>& NQKBObjectsModel::dashboardsByName() const {
    // Dashboards and work-with objects have the same class, so the identifier alone keeps the two
    // tables apart; the class tag would not notice a swap.
    return _tables.table<NQQVObjectModel>(NQObjectTypeIdentifierDashboard);
}

const NQKBTable<NQDesignSystemObject>& NQKBObjectsModel::designSystemsByName() const {
    return _tables.table<NQDesignSystemObject>(NQObjectTypeIdentifierDesignSystem);
}

const NQKBTable<NQDomainInfo>& NQKBObjectsModel::domainInfoByName() const {
    return _tables.table<NQDomainInfo>(NQObjectTypeIdentifierDomain);
}

const NQKBTable<NQProcedureModel>& NQKBObjectsModel::proceduresByName() const {
    return _tables.table<NQProcedureModel>(NQObjectTypeIdentifierProcedure);
}

const NQKBTable<NQStructureDataTypeInfo>& NQKBObjectsModel::sdtInfoByName() const {
    return _tables.table<NQStructureDataTypeInfo>(NQObjectTypeIdentifierStructuredDataType);
}

const NQKBTable<NQTheme>& NQKBObjectsModel::themesByName() const {
    return _tables.table<NQTheme>(NQObjectTypeIdentifierTheme);
}

const NQKBTable<NQQVObjectModel>& NQKBObjectsModel::workWithsByName() const {
    return _tables.table<NQQVObjectModel>(NQObjectTypeIdentifierWorkWith);
}

std::shared_ptr<NQAttributeInfo>
NQKBObjectsModel::attributeInfoForName(std::optional<std::string_view> name) const {
    return lookUp(attributeInfoByName(), name);
}

std::shared_ptr<NQBusinessComponentModel>
NQKBObjectsModel::businessComponentForName(std::optional<std::string_view> name) const {
    return lookUp(businessComponentsByName(), name);
}

std::shared_ptr<NQQVObjectModel>
NQKBObjectsModel::dashboardForName(std::optional<std::string_view> name) const {
    return lookUp(dashboardsByName(), name);
}

std::shared_ptr<NQDesignSystemObject>
NQKBObjectsModel::designSystemsForName(std::optional<std::string_view> name) const {
    return lookUp(designSystemsByName(), name);
}

std::shared_ptr<NQDomainInfo>
NQKBObjectsModel::domainInfoForName(std::optional<std::string_view> name) const {
    return lookUp(domainInfoByName(), name);
}

// Answers data providers too, as they share this table; objectForName tells the two apart by
// procType.
std::shared_ptr<NQProcedureModel>
NQKBObjectsModel::procedureForName(std::optional<std::string_view> name) const {
    return lookUp(proceduresByName(), name);
}

std::shared_ptr<NQStructureDataTypeInfo>
NQKBObjectsModel::sdtInfoForName(std::optional<std::string_view> name) const {
    return lookUp(sdtInfoByName(), name);
}

std::shared_ptr<NQTheme> NQKBObjectsModel::themeForName(std::optional<std::string_view> name) const {
    return lookUp(themesByName(), name);
}

std::shared_ptr<NQQVObjectModel>
NQKBObjectsModel::workWithForName(std::optional<std::string_view> name) const {
    return lookUp(workWithsByName(), name);
}

// Scans the array for the type and runs its lookup. Asking for "Home" as a Panel, for example,
// looks for "home" in the work-with table and may answer any object stored there under that name.
std::shared_ptr<NQObject> NQKBObjectsModel::objectForName(std::optional<std::string_view> name,
                                                          NQObjectType type) const {
    for (const auto& [objectType, lookup] : objectLookupsByType) {
        if (objectType == type) {
            // The result is final even when it is none; no other table is tried.
            return lookup(*this, name);
        }
    }
    return nullptr;
}

// The index by business component is not written, because it can be rebuilt from the work-with
// table.
void NQKBObjectsModel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQModelObjectChild::encodeWithCoder(coder);
    _tables.encode(coder);
    coder.encodeObject(_resources, resourcesKey);
}

bool NQKBObjectsModel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQModelObjectChild::initWithCoder(coder)) {
        return false;
    }
    // Tables and resources are decoded into locals and moved in after both have succeeded, so a
    // failure here leaves the model's own members as they were.
    NQKBObjectsTables tables;
    auto resources = coder.decodeObjectOfClass<NQResources>(resourcesKey);
    // Unlike create, which makes new resources when given none, an archive without them is
    // refused.
    if (!tables.decode(coder) || !resources) {
        return false;
    }
    _tables = std::move(tables);
    _resources = std::move(resources);
    // The index may have been built from the tables just replaced and would go on answering their
    // objects. The mutex guards the index alone, not the two assignments above, so no other thread
    // may read the model while it is being filled.
    std::scoped_lock lock(_workWithsByBusinessComponentNameMutex);
    _workWithsByBusinessComponentName.reset();
    return true;
}
