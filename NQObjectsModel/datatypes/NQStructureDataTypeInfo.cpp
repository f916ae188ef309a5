/*
 * Builds structured data types and resolves type names and field specifiers against them. A type
 * can come from a bare name, metadata, a business component or an archive, and each of these paths
 * creates the object first and then hands it a root level through adoptRootLevel, which links the
 * tree back to it. Resolving a field goes from the field to its type, by a lookup in a model if
 * need be, and then to the item within the type's root level. A type that cannot be found is
 * logged and replaced by an empty placeholder, so that resolving can go on.
 */
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/services/NQFoundationServices.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQInsensitiveMetadata.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeBCLevelInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include <ranges>

NQ_REGISTER_CODING_CLASS(NQStructureDataTypeInfo)

namespace {

constexpr std::string_view rootLevelKey = "rl.nq";
constexpr std::string_view indexPlaceholder = "(0)";

// The item view of a collection whose elements have a type name of their own.
class CollectionItemInfoWrapper : public NQTypedObjectCollectionItemInfoWrapper,
                                  public NQEntityDataSDTFieldInfo {
public:
    CollectionItemInfoWrapper(const std::shared_ptr<NQStructureDataTypeInfo>& sdtInfo, std::string typeName)
        : NQTypedObjectCollectionItemInfoWrapper(sdtInfo), _typeName(std::move(typeName)) {}

    std::optional<std::string> entityDataSDTFieldInfoSDTTypeName() const override { return _typeName; }
    std::shared_ptr<NQStructureDataTypeLevelInfo> entityDataSDTFieldInfoSDTLevelInfo() const override {
        // The level is fetched from the collection on each call instead of being stored, so it
        // follows a root level that is adopted later; a collection of another class gives none.
        auto sdtInfo = std::dynamic_pointer_cast<NQStructureDataTypeInfo>(collectionFieldInfo());
        return sdtInfo ? sdtInfo->rootLevel() : nullptr;
    }

private:
    std::string _typeName;
};

// The knowledge-base container of a field that is a model object, if any.
std::shared_ptr<NQKBObjectsModel> owningContainer(const NQEntityDataFieldInfo& fieldInfo) {
    // A cast across to another base: the field interface says nothing of ownership, so only the
    // object's real class tells whether it belongs to a model. None makes the lookup in
    // sdtFieldInfoForName use the current model.
    auto child = dynamic_cast<const NQModelObjectChildInternal*>(&fieldInfo);
    return child ? NQOwningKBObjectsModel(*child) : nullptr;
}

// The collection level reached from the type's root level by the item names
// (lower-cased, in order): the root itself when it is the collection of the
// first name, else sub-levels found through levels that are no collections.
std::shared_ptr<NQStructureDataTypeLevelInfo>
collectionLevelForItemNames(const NQStructureDataTypeInfo& sdtInfo,
                            const std::vector<std::string>& itemNames) {
    // None here means that no name has been consumed yet, so an empty list gives none. For a root
    // collection with item name "Customer", the names "customer", "order" match the root first and
    // then look for "order" below it. For a root without an item name, "customer" is already
    // looked for below the root.
    std::shared_ptr<NQStructureDataTypeLevelInfo> level;
    for (const std::string& itemName : itemNames) {
        if (!level) {
            level = sdtInfo.rootLevel();
            if (const auto& rootItemName = level->collectionItemName()) {
                if (!NQString::equalsIgnoringCase(*rootItemName, itemName)) {
                    return nullptr;
                }
                // The root has used up this name; without the skip the same name would be searched
                // for again among its sub-levels.
                continue;
            }
        }
        level = level->levelWithCollectionItemName(itemName, NQStringCompareOptions::CaseInsensitive, true);
        if (!level) {
            return nullptr;
        }
    }
    return level;
}

} // namespace

// ---- The class object ----

const NQStructureDataTypeInfo::Class& NQStructureDataTypeInfo::classObject() {
    // Built at the first call, so static initialisers elsewhere can use it whatever order they run
    // in; the language makes this first construction thread-safe.
    static const Class classObject;
    return classObject;
}

std::shared_ptr<NQTypedObjectInfo> NQStructureDataTypeInfo::Class::makeWithName(
    std::string name, NQDataType dataType, std::optional<std::string> description, NQValue properties) const {
    // The name is copied here and moved only into the root level below, so the type and its root
    // level carry the same name. The level adopted here is replaced if a caller adopts another one
    // afterwards, as fromMetadata and fromBC do.
    auto info = std::make_shared<NQStructureDataTypeInfo>(name, dataType, std::move(description),
                                                          std::move(properties));
    info->adoptRootLevel(
        NQStructureDataTypeLevelInfo::create(std::move(name), false, std::nullopt, std::nullopt, {}, {}));
    return info;
}

NQDataType NQStructureDataTypeInfo::Class::dataTypeFromMetadata(const Metadata&) const {
    return NQDataType::StructuredDataType;
}

bool NQStructureDataTypeInfo::Class::shouldLoadBasedOnFromMetadataForDataType(NQDataType) const {
    return false;
}

// ---- Building ----

std::shared_ptr<NQStructureDataTypeInfo> NQStructureDataTypeInfo::fromMetadata(const NQValue& metadata) {
    if (!metadata.isDictionary()) {
        return nullptr;
    }
    const NQValue name =
        NQInsensitiveMetadata::metadataObject(NQTypedObjectInfo::MetadataKey::name, metadata);
    if (!name.isString()) {
        return nullptr;
    }
    // The root level is read before the type object is made, so unreadable metadata ends here with
    // nothing half-built.
    auto rootLevel = NQStructureDataTypeLevelInfo::fromMetadata(metadata, std::string(name.stringView()));
    if (!rootLevel) {
        return nullptr;
    }
    // The static cast is unchecked and relies on the class object making instances of this class,
    // as its makeWithName does.
    auto info = std::static_pointer_cast<NQStructureDataTypeInfo>(classObject().makeWithMetadata(metadata));
    if (info) {
        info->adoptRootLevel(std::move(rootLevel));
    }
    return info;
}

std::shared_ptr<NQStructureDataTypeInfo>
NQStructureDataTypeInfo::fromBC(const NQBusinessComponentModel& businessComponent) {
    auto rootLevel = NQStructureDataTypeBCLevelInfo::fromBusinessComponent(businessComponent);
    // The name is the only entry needed: the data type comes from dataTypeFromMetadata, which does
    // not look at the metadata.
    NQValueDictionaryBuilder metadata;
    metadata.set(NQTypedObjectInfo::MetadataKey::name,
                 NQValue::string(businessComponent.name().value_or(std::string())));
    auto info =
        std::static_pointer_cast<NQStructureDataTypeInfo>(classObject().makeWithMetadata(metadata.build()));
    if (info) {
        info->adoptRootLevel(std::move(rootLevel));
    }
    return info;
}

NQStructureDataTypeInfo::NQStructureDataTypeInfo(std::string name, NQDataType dataType,
                                                 std::optional<std::string> description, NQValue properties)
    : NQTypedObjectInfo(std::move(name), dataType, std::move(description), std::move(properties)) {}

// Needs a shared pointer to this object, so it runs after construction and not inside a
// constructor.
void NQStructureDataTypeInfo::adoptRootLevel(std::shared_ptr<NQStructureDataTypeLevelInfo> rootLevel) {
    auto self = sharedAs<NQStructureDataTypeInfo>();
    rootLevel->setParent(self);
    // Walks the whole tree with a stack of its own in place of recursion. The plain pointers stay
    // valid because rootLevel owns the tree throughout, and the order of the visits does not
    // matter. Only items are given the parent here; of the levels, just the root is told its
    // parent directly.
    std::vector<const NQStructureDataTypeLevelInfo*> levels{rootLevel.get()};
    while (!levels.empty()) {
        const NQStructureDataTypeLevelInfo* level = levels.back();
        levels.pop_back();
        for (const auto& entry : level->itemsByName()) {
            entry.second->assignParentModelObject(self);
        }
        for (const auto& entry : level->levelsByName()) {
            levels.push_back(entry.second.get());
        }
    }
    _rootLevel = std::move(rootLevel);
}

std::shared_ptr<NQStructureDataTypeItemInfo>
NQStructureDataTypeInfo::itemInfoForFieldSpecifier(std::string_view fieldSpecifier) const {
    return _rootLevel ? _rootLevel->itemInfoForFieldSpecifier(fieldSpecifier) : nullptr;
}

// ---- Collections ----

std::shared_ptr<NQEntityDataFieldInfo>
NQStructureDataTypeInfo::newCollectionItemFieldInfoFromProperties() const {
    if (_rootLevel && _rootLevel->collectionItemName()) {
        // A type "Customers" with the item name "Customer" gives the view the type name
        // "Customers.Customer", the same dotted form that sdtFieldInfoForName takes apart again.
        return std::make_shared<CollectionItemInfoWrapper>(
            std::const_pointer_cast<NQStructureDataTypeInfo>(sharedAs<const NQStructureDataTypeInfo>()),
            name().value_or(std::string()) + "." + *_rootLevel->collectionItemName());
    }
    return NQTypedObjectInfo::newCollectionItemFieldInfoFromProperties();
}

std::shared_ptr<NQEntityDataSDTFieldInfo>
NQStructureDataTypeInfo::entityDataFieldInfoCollectionItemSDTFieldInfo() const {
    // CollectionItemInfoWrapper passes this cast, since it implements both interfaces; an item
    // view that is not structured data gives none.
    return std::dynamic_pointer_cast<NQEntityDataSDTFieldInfo>(collectionItemFieldInfo());
}

// ---- Type names ----

std::shared_ptr<NQEntityDataSDTFieldInfo>
NQStructureDataTypeInfo::sdtFieldInfoForName(std::string_view name) {
    return sdtFieldInfoForName(name, nullptr);
}

std::shared_ptr<NQEntityDataSDTFieldInfo>
NQStructureDataTypeInfo::sdtFieldInfoForName(std::string_view name, std::shared_ptr<NQKBObjectsModel> model) {
    if (name.empty()) {
        return nullptr;
    }
    // The current model stands in only when no model was given. A name that a given model lacks is
    // not looked for in the current one.
    if (!model) {
        model = NQKBObjectsModel::currentModel();
    }
    if (!model || model->sdtInfoByName().empty()) {
        return nullptr;
    }
    const auto& table = model->sdtInfoByName();
    // The table is searched with lower-cased names, so its keys must be in lower case too.
    std::string head = NQString::lowercase(name);
    if (auto found = table.find(head); found != table.end()) {
        return found->second;
    }
    // The names cut off so far, the last first: type names may hold dots
    // themselves, so the longest known type name is tried first.
    std::vector<std::string> tails;
    // "Customers.Customer.Order" is first tried as type "customers.customer" with the tail
    // "order", then as type "customers" with the tails "order", "customer". The loop ends when no
    // dot is left in the head.
    for (std::size_t dot = head.rfind('.'); dot != std::string::npos; dot = head.rfind('.')) {
        tails.push_back(head.substr(dot + 1));
        head.resize(dot);
        auto found = table.find(head);
        if (found == table.end()) {
            continue;
        }
        // The tails were collected from the end of the name, so they are reversed to run from the
        // root downwards: "customer", "order".
        const std::vector<std::string> itemNames(tails.rbegin(), tails.rend());
        // A known type without matching levels does not end the search; a shorter type name may
        // still fit.
        if (auto level = collectionLevelForItemNames(*found->second, itemNames)) {
            return level->collectionItemSDTFieldInfo();
        }
    }
    return nullptr;
}

std::shared_ptr<NQEntityDataSDTFieldInfo>
NQStructureDataTypeInfo::sdtFieldInfoFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    if (!fieldInfo || fieldInfo->entityDataFieldInfoDataType() != NQDataType::StructuredDataType) {
        return nullptr;
    }
    // Tested before the based-on name, so a field that carries its own structure needs no model at
    // all.
    if (auto sdtFieldInfo = std::dynamic_pointer_cast<NQEntityDataSDTFieldInfo>(fieldInfo)) {
        return sdtFieldInfo;
    }
    const std::optional<std::string> basedOnName = fieldInfo->entityDataFieldInfoBasedOnName();
    if (basedOnName) {
        if (auto found = sdtFieldInfoForName(*basedOnName, owningContainer(*fieldInfo))) {
            return found;
        }
    }
    // Reached both when the field has no based-on name and when the lookup found nothing. The
    // placeholder is not stored, so each such call logs again and creates a new one.
    handleSDTDefinitionNotFoundForBasedOnName(basedOnName);
    return newStructureDataTypeInfoForZMWDefinitionNotFoundWithBasedOnName(basedOnName);
}

std::optional<std::string> NQStructureDataTypeInfo::sdtDataBasedOnNameFromFieldInfo(
    const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo) {
    if (!fieldInfo || fieldInfo->entityDataFieldInfoDataType() != NQDataType::StructuredDataType) {
        return std::nullopt;
    }
    // The based-on name comes first here, unlike in sdtFieldInfoFromFieldInfo, and is returned
    // without checking that a model knows it.
    if (auto basedOnName = fieldInfo->entityDataFieldInfoBasedOnName()) {
        return basedOnName;
    }
    if (auto sdtFieldInfo = std::dynamic_pointer_cast<NQEntityDataSDTFieldInfo>(fieldInfo)) {
        return sdtFieldInfo->entityDataSDTFieldInfoSDTTypeName();
    }
    handleSDTDefinitionNotFoundForBasedOnName(std::nullopt);
    // A string and not none, so that callers can tell a structured field without a known type from
    // a field that is not structured.
    return std::string();
}

// ---- Field specifiers ----

std::optional<std::string>
NQStructureDataTypeInfo::fieldSpecifierForIndexer(const NQValue& indexer,
                                                  const std::optional<std::string>& fieldSpecifier) {
    if (!fieldSpecifier) {
        return std::nullopt;
    }
    // Stays none when the indexer is no array, and the specifier then comes back unchanged.
    std::optional<std::vector<uint64_t>> indexes;
    if (indexer.isArray()) {
        indexes.emplace();
        for (const NQValue& index : indexer.items()) {
            // An entry that cannot be read as a number counts as 0 instead of being skipped, so
            // that the indexes after it keep their places.
            indexes->push_back(NQUtilities::unsignedIntegerNumberFromValue(index).value_or(0));
        }
    }
    return fieldSpecifierForIndexer(indexes, *fieldSpecifier);
}

std::string
NQStructureDataTypeInfo::fieldSpecifierForIndexer(const std::optional<std::vector<uint64_t>>& indexer,
                                                  std::string_view fieldSpecifier) {
    if (!indexer || indexer->empty() || fieldSpecifier.empty()) {
        return std::string(fieldSpecifier);
    }
    // Splits the specifier around each "(0)", so there is one more part than there are places:
    // "Items(0).Sub(0).Name" gives "Items", ".Sub" and ".Name". An index already filled in, such
    // as "(3)", is plain text here.
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t placeholder = fieldSpecifier.find(indexPlaceholder, start);
        // When no placeholder is left, the length is far beyond the end and substr cuts it to the
        // rest of the string, which becomes the last part.
        parts.push_back(fieldSpecifier.substr(start, placeholder - start));
        if (placeholder == std::string_view::npos) {
            break;
        }
        start = placeholder + indexPlaceholder.size();
    }
    const std::size_t places = parts.size() - 1;
    if (places == 0) {
        return std::string(fieldSpecifier);
    }
    // The last indexes fill the places; where they run out, 0.
    std::size_t next = places <= indexer->size() ? indexer->size() - places : 0;
    // With the indexes 4, 7, 2 and two places, filling starts at position 1 and gives
    // "Items(7).Sub(2).Name". With the single index 5 it starts at position 0 and gives
    // "Items(5).Sub(0).Name".
    std::string result;
    for (std::size_t part = 0; part < places; ++part) {
        const uint64_t index = next < indexer->size() ? (*indexer)[next++] : 0;
        result.append(parts[part]).append("(").append(std::to_string(index)).append(")");
    }
    return result.append(parts.back());
}

std::shared_ptr<NQEntityDataFieldInfo> NQStructureDataTypeInfo::resolvedFieldInfoForFieldDescriptor(
    const std::shared_ptr<NQEntityDataFieldDescriptor>& fieldDescriptor,
    const std::optional<std::string>& fieldSpecifier) {
    if (!fieldDescriptor) {
        return nullptr;
    }
    return resolvedFieldInfoForFieldInfo(fieldDescriptor->entityDataFieldInfo(), fieldSpecifier);
}

std::shared_ptr<NQEntityDataFieldInfo> NQStructureDataTypeInfo::resolvedFieldInfoForFieldInfo(
    const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo,
    const std::optional<std::string>& fieldSpecifier) {
    if (!fieldSpecifier || !fieldInfo) {
        return fieldInfo;
    }
    if (fieldInfo->entityDataFieldInfoDataType() == NQDataType::StructuredDataType) {
        // For an unknown type this yields the empty placeholder, which has no items, so the field
        // itself is returned below.
        auto sdtFieldInfo = sdtFieldInfoFromFieldInfo(fieldInfo);
        auto level = sdtFieldInfo ? sdtFieldInfo->entityDataSDTFieldInfoSDTLevelInfo() : nullptr;
        auto item = level ? level->itemInfoForFieldSpecifier(*fieldSpecifier) : nullptr;
        return item ? item->entityDataFieldInfo() : fieldInfo;
    }
    // Only the presence of a specifier counts for these fields; its text is not read. The responds
    // test comes first because not all field informations offer an item view.
    if (fieldInfo->entityDataFieldInfoIsCollection() &&
        fieldInfo->respondsToEntityDataFieldInfoCollectionItemFieldInfo()) {
        if (auto itemFieldInfo = fieldInfo->entityDataFieldInfoCollectionItemFieldInfo()) {
            return itemFieldInfo;
        }
    }
    return fieldInfo;
}

// ---- Types the model lacks ----

void NQStructureDataTypeInfo::handleSDTDefinitionNotFoundForBasedOnName(
    const std::optional<std::string>& basedOnName) {
    const std::string message = "SDT Definition for '" + basedOnName.value_or("nil") + "' not found";
    // Read once, so that the log entry and the alert go by the same setting.
    const bool showDeveloperInfo = NQUtilities::showDeveloperInfo();
    NQFoundationServices::logMessage(message, 0, 3, showDeveloperInfo);
    if (NQUtilities::isZMW() && showDeveloperInfo) {
        if (auto alerts = NQFoundationServices::alertMessageService()) {
            alerts->showAlertWithTitle(std::nullopt, message);
        }
    }
}

std::shared_ptr<NQStructureDataTypeInfo>
NQStructureDataTypeInfo::newStructureDataTypeInfoForZMWDefinitionNotFoundWithBasedOnName(
    const std::optional<std::string>& basedOnName) {
    // fromMetadata insists on a string for the name, so a missing name needs a substitute, and an
    // empty one gets the same. With no other entry in the metadata, the type has no members.
    NQValueDictionaryBuilder metadata;
    metadata.set(NQTypedObjectInfo::MetadataKey::name,
                 NQValue::string(basedOnName && !basedOnName->empty() ? *basedOnName : std::string(" ")));
    return fromMetadata(metadata.build());
}

// ---- Archiving ----

void NQStructureDataTypeInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQTypedObjectInfo::encodeWithCoder(coder);
    coder.encodeObject(_rootLevel, rootLevelKey);
}

bool NQStructureDataTypeInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    // The level is decoded first but adopted only after the base has read its fields, so a failed
    // load leaves the root level unset. Adopting it also restores the links from the tree back to
    // this object, which encodeWithCoder does not write itself.
    auto rootLevel = coder.decodeObjectOfClass<NQStructureDataTypeLevelInfo>(rootLevelKey);
    if (!rootLevel || !NQTypedObjectInfo::initWithCoder(coder)) {
        return false;
    }
    adoptRootLevel(std::move(rootLevel));
    return true;
}
