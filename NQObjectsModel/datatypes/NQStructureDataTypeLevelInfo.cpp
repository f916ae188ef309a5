/*
 * Holds a structured data type as a tree of levels, each with a table of sublevels and one of
 * items, both keyed by lowercase name. fromMetadata builds the tree from the bottom up, and create
 * links direct sublevels to their parent once the level has a shared owner. Those links lead from
 * a level up to its type, which the dotted names of collection elements and the lookup of types
 * named by items rely on. Field specifiers are walked downward, crossing into another type where
 * an item has one. The element's field information is built on first request and cached under a
 * mutex.
 */
#include "NQObjectsModel/datatypes/NQStructureDataTypeLevelInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

#include <algorithm>
#include <utility>
#include <vector>

NQ_REGISTER_CODING_CLASS(NQStructureDataTypeLevelInfo)

namespace {

constexpr std::string_view parentKey = "sdtLevelParent.nq";
constexpr std::string_view itemsKey = "sdtitems.nq";
constexpr std::string_view levelsKey = "sdtlevels.nq";
constexpr std::string_view isCollectionKey = "sdtLevelIsCol.nq";
constexpr std::string_view collectionItemNameKey = "sdtColItemName.nq";
constexpr std::string_view jsonNameKey = "sdtJsonName.nq";

constexpr std::string_view currentItem = "currentitem";

template <typename Table> std::string tableDescription(const Table& table) {
    if (table.empty()) {
        return "(null)";
    }
    std::string text = "{";
    for (const auto& [name, object] : table) {
        text += "\n    " + name + " = " + object->description() + ";";
    }
    return text + "\n}";
}

// A table of objects that may be missing: empty when absent; none when present but not such a table.
template <typename T, typename Table>
std::optional<Table> decodeOptionalTable(NQKeyedUnarchiver& coder, std::string_view key) {
    // encodeWithCoder leaves empty tables out, so a missing key is a normal empty table and not a
    // failure.
    if (!coder.containsValueForKey(key)) {
        return Table();
    }
    return coder.decodeObjectDictionary<T, Table>(key);
}

// The name of a level's component without an indexer that follows it
// ("phones(5)" is "phones"); empty for an indexer alone.
std::string_view withoutIndexer(std::string_view component) {
    return component.substr(0, component.find('('));
}

} // namespace

// ---- The element's field information ----

NQStructureDataTypeLevelInfo::CollectionItemSDTFieldInfo::CollectionItemSDTFieldInfo(
    const std::shared_ptr<NQStructureDataTypeLevelInfo>& level, std::string typeName)
    : _level(level), _typeName(std::move(typeName)) {}

std::string NQStructureDataTypeLevelInfo::CollectionItemSDTFieldInfo::description() const {
    return NQObject::description() + "\n\ttypeName: " + _typeName;
}

// ---- Building ----

std::shared_ptr<NQStructureDataTypeLevelInfo>
NQStructureDataTypeLevelInfo::fromMetadata(const NQValue& metadata, std::string name) {
    const bool isCollection = NQUtilities::boolFromValue(metadata["IsCollection"]);
    std::optional<std::string> collectionItemName;
    if (isCollection) {
        collectionItemName = NQUtilities::nonEmptyStringFromObject(metadata["CollectionItemName"]);
    }
    LevelsByName levels;
    ItemsByName items;
    const NQValue members = NQUtilities::arrayFromObject(metadata["Items"]);
    for (const NQValue& member : members.items()) {
        // One bad member, at whatever depth, makes the whole structure fail: the null result is
        // passed up through the recursive calls.
        if (!member.isDictionary()) {
            return nullptr;
        }
        // The presence of the key decides, not its content: a member with an empty "Items" is
        // still a level.
        if (member.contains("Items")) {
            auto levelName = NQUtilities::nonEmptyStringFromObject(member["Name"]);
            if (!levelName) {
                return nullptr;
            }
            std::string key = NQString::lowercase(*levelName);
            auto level = fromMetadata(member, std::move(*levelName));
            if (!level) {
                return nullptr;
            }
            // Names that differ just in case share a key, and the later member replaces the
            // earlier: after "Phone" and "PHONE", the level under "phone" is the second.
            levels.insert_or_assign(std::move(key), std::move(level));
        } else {
            auto item = NQStructureDataTypeItemInfo::fromMetadata(member);
            if (!item) {
                return nullptr;
            }
            // The name can be dereferenced because an item without one is refused above. Levels
            // and items have separate tables, so the same name may stand in both.
            items.insert_or_assign(NQString::lowercase(*item->name()), std::move(item));
        }
    }
    return create(std::move(name), isCollection, std::move(collectionItemName),
                  NQUtilities::nonEmptyStringFromObject(metadata["JsonName"]), std::move(levels),
                  std::move(items));
}

std::shared_ptr<NQStructureDataTypeLevelInfo> NQStructureDataTypeLevelInfo::create(
    std::string name, bool isCollection, std::optional<std::string> collectionItemName,
    std::optional<std::string> jsonName, LevelsByName levelsByName, ItemsByName itemsByName) {
    auto level = std::make_shared<NQStructureDataTypeLevelInfo>(
        std::move(name), isCollection, std::move(collectionItemName), std::move(jsonName),
        std::move(levelsByName), std::move(itemsByName));
    // Cannot be done in the constructor, since no shared pointer owns the level until make_shared
    // returns. A level made with the constructor alone has not linked its sublevels to itself.
    level->adoptSubLevels();
    return level;
}

// Keeps the rule that an item name belongs to collections: one passed for another level is dropped
// here, while initWithCoder refuses an archive that has one.
NQStructureDataTypeLevelInfo::NQStructureDataTypeLevelInfo(std::string name, bool isCollection,
                                                           std::optional<std::string> collectionItemName,
                                                           std::optional<std::string> jsonName,
                                                           LevelsByName levelsByName, ItemsByName itemsByName)
    : NQNamedElement(std::move(name)), _isCollection(isCollection),
      _collectionItemName(isCollection ? NQSharedValues::text(collectionItemName) : NQValue()),
      _jsonName(NQSharedValues::text(jsonName)), _levelsByName(std::move(levelsByName)),
      _itemsByName(std::move(itemsByName)) {}

void NQStructureDataTypeLevelInfo::adoptSubLevels() {
    auto self = sharedAs<NQStructureDataTypeLevelInfo>();
    // Direct sublevels are enough, as deeper ones are linked when create or initWithCoder handles
    // their own level.
    for (const auto& entry : _levelsByName) {
        entry.second->setParent(self);
    }
}

// ---- Parents ----

void NQStructureDataTypeLevelInfo::setParent(const std::shared_ptr<NQStructureDataTypeInfo>& sdtInfo) {
    _parent = sdtInfo;
}

void NQStructureDataTypeLevelInfo::setParent(const std::shared_ptr<NQStructureDataTypeLevelInfo>& level) {
    _parent = level;
}

std::shared_ptr<NQStructureDataTypeLevelInfo> NQStructureDataTypeLevelInfo::parentLevel() const {
    return std::dynamic_pointer_cast<NQStructureDataTypeLevelInfo>(parent());
}

std::shared_ptr<NQStructureDataTypeInfo> NQStructureDataTypeLevelInfo::sdtInfo() const {
    // Parent links restored from a cache file may loop: each level is passed once.
    std::vector<const NQStructureDataTypeLevelInfo*> passed;
    std::shared_ptr<NQStructureDataTypeLevelInfo> holder;
    const NQStructureDataTypeLevelInfo* level = this;
    // With A and B as each other's parent, a walk from A passes A and B, meets A again and ends
    // with null.
    while (std::ranges::find(passed, level) == passed.end()) {
        passed.push_back(level);
        std::shared_ptr<NQObject> node = level->parent();
        holder = std::dynamic_pointer_cast<NQStructureDataTypeLevelInfo>(node);
        if (!holder) {
            return std::dynamic_pointer_cast<NQStructureDataTypeInfo>(node);
        }
        level = holder.get();
    }
    return nullptr;
}

// ---- The element's field information ----

std::shared_ptr<NQEntityDataSDTFieldInfo> NQStructureDataTypeLevelInfo::collectionItemSDTFieldInfo() const {
    {
        // The lock covers the check alone, and the parents are walked without it. Threads may
        // therefore build at the same time, and the second check below decides whose result is
        // kept.
        std::scoped_lock lock(collectionItemSDTFieldInfoMutex());
        // A separate flag is needed because null is a valid cached result, for a level that is no
        // collection or has no item name. setParent does not clear it, so parents must be linked
        // before the first call.
        if (_collectionItemSDTFieldInfoBuilt) {
            return _collectionItemSDTFieldInfo;
        }
    }
    std::shared_ptr<NQEntityDataSDTFieldInfo> built;
    if (_isCollection && _collectionItemName.isString()) {
        // The item names from the top level down to this one, after the type's name.
        std::vector<std::string> names;
        std::vector<const NQStructureDataTypeLevelInfo*> passed;
        std::shared_ptr<const NQStructureDataTypeLevelInfo> level =
            sharedAs<const NQStructureDataTypeLevelInfo>();
        while (level && std::ranges::find(passed, level.get()) == passed.end()) {
            passed.push_back(level.get());
            if (level->_collectionItemName.isString()) {
                names.emplace_back(level->_collectionItemName.stringView());
            }
            level = level->parentLevel();
        }
        if (auto sdt = sdtInfo()) {
            names.push_back(sdt->name().value_or(std::string()));
        }
        std::string typeName;
        // The names were collected from the inside out, so they are joined in reverse: item name
        // "Phone" inside item name "Customer" of type "Customers" gives
        // "Customers.Customer.Phone".
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            if (name != names.rbegin()) {
                typeName += '.';
            }
            typeName += *name;
        }
        built = std::make_shared<CollectionItemSDTFieldInfo>(
            std::const_pointer_cast<NQStructureDataTypeLevelInfo>(
                sharedAs<const NQStructureDataTypeLevelInfo>()),
            std::move(typeName));
    }
    std::scoped_lock lock(collectionItemSDTFieldInfoMutex());
    // Another thread may have stored a result meanwhile; what was stored first stays, so callers
    // share one object until it is set explicitly. A build that lost is released after the lock,
    // since built was declared before it.
    if (!_collectionItemSDTFieldInfoBuilt) {
        _collectionItemSDTFieldInfo = std::move(built);
        _collectionItemSDTFieldInfoBuilt = true;
    }
    return _collectionItemSDTFieldInfo;
}

void NQStructureDataTypeLevelInfo::setCollectionItemSDTFieldInfo(
    std::shared_ptr<NQEntityDataSDTFieldInfo> fieldInfo) {
    std::scoped_lock lock(collectionItemSDTFieldInfoMutex());
    // The view replaced goes with the argument, once the lock is released.
    std::swap(_collectionItemSDTFieldInfo, fieldInfo);
    // Set for a null argument too, so that the getter then returns null instead of building.
    _collectionItemSDTFieldInfoBuilt = true;
}

// ---- Lookups ----

std::shared_ptr<NQStructureDataTypeLevelInfo>
NQStructureDataTypeLevelInfo::levelForName(std::string_view name) const {
    auto found = _levelsByName.find(NQString::lowercase(name));
    return found == _levelsByName.end() ? nullptr : found->second;
}

std::shared_ptr<NQStructureDataTypeItemInfo>
NQStructureDataTypeLevelInfo::itemForName(std::string_view name) const {
    auto found = _itemsByName.find(NQString::lowercase(name));
    return found == _itemsByName.end() ? nullptr : found->second;
}

std::shared_ptr<NQStructureDataTypeLevelInfo>
NQStructureDataTypeLevelInfo::levelWithCollectionItemName(std::string_view name) const {
    return levelWithCollectionItemName(name, NQStringCompareOptions::None, false);
}

std::shared_ptr<NQStructureDataTypeLevelInfo>
NQStructureDataTypeLevelInfo::levelWithCollectionItemName(std::string_view name,
                                                          NQStringCompareOptions compareOptions,
                                                          bool recursinveIntoNonCollectionLevels) const {
    const bool ignoringCase = compareOptions == NQStringCompareOptions::CaseInsensitive;
    // Direct sublevels are tested before deeper ones, so a nearer match wins even if the way to a
    // deeper one comes earlier in the table.
    for (const auto& entry : _levelsByName) {
        const std::optional<std::string>& itemName = entry.second->collectionItemName();
        if (itemName && (ignoringCase ? NQString::equalsIgnoringCase(*itemName, name) : *itemName == name)) {
            return entry.second;
        }
    }
    if (recursinveIntoNonCollectionLevels) {
        for (const auto& entry : _levelsByName) {
            // Collections are tested above but not entered, so the path to a match crosses no
            // other collection.
            if (entry.second->isCollection()) {
                continue;
            }
            if (auto found = entry.second->levelWithCollectionItemName(name, compareOptions, true)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<NQStructureDataTypeItemInfo>
NQStructureDataTypeLevelInfo::itemInfoForFieldSpecifier(std::string_view fieldSpecifier) const {
    return itemInfoForLowercaseFieldSpecifier(NQString::lowercase(fieldSpecifier));
}

std::shared_ptr<NQStructureDataTypeItemInfo>
NQStructureDataTypeLevelInfo::itemInfoForLowercaseFieldSpecifier(std::string_view fieldSpecifier) const {
    // Each step consumes one component, so the walk ends; a structured data
    // type entered on the way is kept alive until it does.
    std::shared_ptr<const NQStructureDataTypeLevelInfo> level =
        sharedAs<const NQStructureDataTypeLevelInfo>();
    std::shared_ptr<NQEntityDataSDTFieldInfo> enteredType;
    std::string_view rest = fieldSpecifier;
    // With "phones(5).currentitem.number" the walk enters the level "phones", stays there for
    // "currentitem" and looks up the item "number". The text must already be lowercase, as the
    // tables are searched without conversion.
    while (level) {
        const std::size_t dot = rest.find('.');
        // The last component must name an item and is looked up whole; a name that belongs just to
        // a level gives null.
        if (dot == std::string_view::npos) {
            auto found = level->_itemsByName.find(std::string(rest));
            return found == level->_itemsByName.end() ? nullptr : found->second;
        }
        const std::string_view component = withoutIndexer(rest.substr(0, dot));
        rest.remove_prefix(dot + 1);
        // An indexer alone or the current item refers to the level already reached, so the walk
        // does not move.
        if (component.empty() || component == currentItem) {
            continue;
        }
        // A sublevel is preferred to an item of the same name.
        if (auto subLevel = level->_levelsByName.find(std::string(component));
            subLevel != level->_levelsByName.end()) {
            level = subLevel->second;
            continue;
        }
        auto item = level->_itemsByName.find(std::string(component));
        // Going deeper through an item needs a structured data type; with another type the
        // specifier cannot be resolved.
        if (item == level->_itemsByName.end() || item->second->dataType() != NQDataType::StructuredDataType) {
            return nullptr;
        }
        // An item that itself provides structure information is entered directly; otherwise its
        // type is looked up by name.
        enteredType = std::dynamic_pointer_cast<NQEntityDataSDTFieldInfo>(item->second);
        if (!enteredType) {
            const std::optional<std::string> typeName = item->second->basedOnName();
            if (typeName) {
                // The name is resolved in the model that owns this level's type; for a level
                // without a type, no model is passed.
                auto sdt = level->sdtInfo();
                enteredType = NQStructureDataTypeInfo::sdtFieldInfoForName(
                    *typeName, sdt ? NQOwningKBObjectsModel(*sdt) : nullptr);
            }
            if (!enteredType) {
                // The missing definition goes to the handler first, then a substitute type takes
                // its place, so there is an object to ask for its level.
                NQStructureDataTypeInfo::handleSDTDefinitionNotFoundForBasedOnName(typeName);
                enteredType =
                    NQStructureDataTypeInfo::newStructureDataTypeInfoForZMWDefinitionNotFoundWithBasedOnName(
                        typeName);
            }
        }
        level = enteredType->entityDataSDTFieldInfoSDTLevelInfo();
    }
    return nullptr;
}

// ---- Description and archiving ----

std::string NQStructureDataTypeLevelInfo::description() const {
    return " " + name().value_or(std::string()) + " {\n " + tableDescription(_itemsByName) + " " +
           tableDescription(_levelsByName) + " \n}";
}

void NQStructureDataTypeLevelInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    // Reading needs this parent restored as a type or a level, so a level archived without one is
    // refused by initWithCoder. The cached element information is not written and is built again
    // on request.
    coder.encodeConditionalObject(parent(), parentKey);
    if (!_itemsByName.empty()) {
        coder.encodeObjectDictionary(_itemsByName, itemsKey);
    }
    if (!_levelsByName.empty()) {
        coder.encodeObjectDictionary(_levelsByName, levelsKey);
    }
    coder.encodeBool(_isCollection, isCollectionKey);
    NQEncodeKeptText(coder, _collectionItemName, collectionItemNameKey);
    NQEncodeKeptText(coder, _jsonName, jsonNameKey);
}

bool NQStructureDataTypeLevelInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedElement::initWithCoder(coder) || !name()) {
        return false;
    }
    // The parent must already exist as an object at this point; a reference that does not lock is
    // treated like a missing one and fails.
    std::shared_ptr<NQObject> parent = coder.decodeWeakObject(parentKey).lock();
    if (!std::dynamic_pointer_cast<NQStructureDataTypeInfo>(parent) &&
        !std::dynamic_pointer_cast<NQStructureDataTypeLevelInfo>(parent)) {
        return false;
    }
    auto items = decodeOptionalTable<NQStructureDataTypeItemInfo, ItemsByName>(coder, itemsKey);
    auto levels = decodeOptionalTable<NQStructureDataTypeLevelInfo, LevelsByName>(coder, levelsKey);
    auto collectionItemName = NQDecodeNullableString(coder, collectionItemNameKey);
    auto jsonName = NQDecodeNullableString(coder, jsonNameKey);
    // An empty outer optional is a value of the wrong kind; an absent text is an empty inner one
    // and passes.
    if (!items || !levels || !collectionItemName || !jsonName) {
        return false;
    }
    _isCollection = coder.decodeBool(isCollectionKey).value_or(false);
    if (*collectionItemName && !_isCollection) {
        return false;
    }
    _parent = parent;
    _itemsByName = std::move(*items);
    _levelsByName = std::move(*levels);
    _collectionItemName = NQSharedValues::text(*collectionItemName);
    _jsonName = NQSharedValues::text(*jsonName);
    // Points the decoded sublevels at this object, whatever parent their own archive entry gave.
    adoptSubLevels();
    return true;
}
