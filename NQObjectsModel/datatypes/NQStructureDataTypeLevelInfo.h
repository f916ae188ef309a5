#pragma once

#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/threading/NQObjectLocks.h"
#include "NQObjectsModel/datatypes/NQEntityDataSDTFieldInfo.h"
#include "NQObjectsModel/model/NQNamedElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class NQStructureDataTypeInfo;
class NQStructureDataTypeItemInfo;

// How collection item names compare.
enum class NQStringCompareOptions : uint8_t {
    None = 0,
    CaseInsensitive = 1,
};

// One node of a structured data type's tree: items and nested levels, found
// by name without regard to case. A collection level describes one element
// of the collection, whose type may have a name of its own (the collection
// item name). The level owns its items and sub-levels and holds its parent
// (the structured data type, for the root level, or the enclosing level)
// weakly.
class NQStructureDataTypeLevelInfo : public NQNamedElement {
public:
    NQ_OBJECT_CLASS(NQStructureDataTypeLevelInfo)

    // Keyed by lower-cased name.
    using LevelsByName = std::map<std::string, std::shared_ptr<NQStructureDataTypeLevelInfo>>;
    using ItemsByName = std::map<std::string, std::shared_ptr<NQStructureDataTypeItemInfo>>;

    // The field information of one element of a collection level: structured
    // data of the element type's name, not a collection, with every other
    // answer empty. The level owns it; it holds the level weakly.
    class CollectionItemSDTFieldInfo : public NQObject, public NQEntityDataSDTFieldInfo {
    public:
        NQ_OBJECT_CLASS(CollectionItemSDTFieldInfo)

        CollectionItemSDTFieldInfo(const std::shared_ptr<NQStructureDataTypeLevelInfo>& level,
                                   std::string typeName);

        std::optional<std::string> entityDataSDTFieldInfoSDTTypeName() const override { return _typeName; }
        std::shared_ptr<NQStructureDataTypeLevelInfo> entityDataSDTFieldInfoSDTLevelInfo() const override {
            return _level.lock();
        }
        NQDataType entityDataFieldInfoDataType() const override { return NQDataType::StructuredDataType; }
        bool entityDataFieldInfoIsCollection() const override { return false; }
        uint64_t entityDataFieldInfoLength() const override { return 0; }
        uint64_t entityDataFieldInfoDecimals() const override { return 0; }
        NQSpecialDomainType entityDataFieldInfoSpecialDomain() const override {
            return NQSpecialDomainType::None;
        }
        NQDataDateFormat entityDataFieldInfoDateFormat() const override { return NQDataDateFormat::None; }
        NQDataTimeFormat entityDataFieldInfoTimeFormat() const override { return NQDataTimeFormat::None; }
        bool entityDataFieldInfoIsPassword() const override { return false; }
        std::optional<std::string> entityDataFieldInfoInputPicture() const override { return std::nullopt; }
        std::optional<std::string> entityDataFieldInfoBasedOnName() const override { return std::nullopt; }
        NQBasedOnType entityDataFieldInfoBasedOnType() const override { return NQBasedOnType::None; }
        std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const override {
            return nullptr;
        }

        std::string description() const override;

    private:
        std::weak_ptr<NQStructureDataTypeLevelInfo> _level;
        std::string _typeName;
    };

    // A level from its metadata ("IsCollection", "CollectionItemName",
    // "JsonName" and "Items", keys matched exactly): an element of "Items"
    // that has "Items" is a sub-level named by its "Name", any other is an
    // item. None when an element is no dictionary, a sub-level has no name,
    // or an item or sub-level cannot be built. A later member of a name
    // replaces an earlier one.
    static std::shared_ptr<NQStructureDataTypeLevelInfo> fromMetadata(const NQValue& metadata,
                                                                      std::string name);
    // A level holding the values; a collection item name is kept only for a
    // collection. The sub-levels get the level as parent.
    static std::shared_ptr<NQStructureDataTypeLevelInfo>
    create(std::string name, bool isCollection, std::optional<std::string> collectionItemName,
           std::optional<std::string> jsonName, LevelsByName levelsByName, ItemsByName itemsByName);

    // The empty object that an archive fills.
    NQStructureDataTypeLevelInfo() = default;
    // The values alone, without the links that create() makes.
    NQStructureDataTypeLevelInfo(std::string name, bool isCollection,
                                 std::optional<std::string> collectionItemName,
                                 std::optional<std::string> jsonName, LevelsByName levelsByName,
                                 ItemsByName itemsByName);

    // The structured data type (for a root level) or the enclosing level.
    std::shared_ptr<NQObject> parent() const { return _parent.lock(); }
    void setParent(const std::shared_ptr<NQStructureDataTypeInfo>& sdtInfo);
    void setParent(const std::shared_ptr<NQStructureDataTypeLevelInfo>& level);
    // None for a root level.
    virtual std::shared_ptr<NQStructureDataTypeLevelInfo> parentLevel() const;
    // The structured data type above the level's tree, if any.
    virtual std::shared_ptr<NQStructureDataTypeInfo> sdtInfo() const;

    bool isCollection() const { return _isCollection; }
    std::optional<std::string> collectionItemName() const {
        return NQSharedValues::textOf(_collectionItemName);
    }
    std::optional<std::string> jsonName() const { return NQSharedValues::textOf(_jsonName); }
    // Each empty when there are none.
    const LevelsByName& levelsByName() const { return _levelsByName; }
    const ItemsByName& itemsByName() const { return _itemsByName; }

    // The field information of one element, made on first use: none unless
    // the level is a collection with an item name. Its type name is the
    // structured data type's name followed by the item names of the
    // collection levels from the top down to this one, joined with ".".
    virtual std::shared_ptr<NQEntityDataSDTFieldInfo> collectionItemSDTFieldInfo() const;
    // Replaces it for good (none included).
    void setCollectionItemSDTFieldInfo(std::shared_ptr<NQEntityDataSDTFieldInfo> fieldInfo);

    virtual std::shared_ptr<NQStructureDataTypeLevelInfo> levelForName(std::string_view name) const;
    virtual std::shared_ptr<NQStructureDataTypeItemInfo> itemForName(std::string_view name) const;
    // A direct sub-level whose collection item name is the text, exactly.
    virtual std::shared_ptr<NQStructureDataTypeLevelInfo>
    levelWithCollectionItemName(std::string_view name) const;
    // A direct sub-level whose collection item name compares equal under the
    // options; else, with recursinveIntoNonCollectionLevels, the same search
    // in each sub-level that is not a collection (collections are never
    // entered). Which of two sub-levels of one item name is found is not fixed.
    virtual std::shared_ptr<NQStructureDataTypeLevelInfo>
    levelWithCollectionItemName(std::string_view name, NQStringCompareOptions compareOptions,
                                bool recursinveIntoNonCollectionLevels) const;
    // The item a field specifier designates: level and item names joined
    // with ".", compared without regard to case; "currentitem" stands for the
    // current element of a collection level; an indexer such as "(3)" that
    // leads a level's component is skipped (so "(3).name" is "name" and
    // "phones(5).number" is "phones.number"); an item whose type is a
    // structured data type leads into that type's root level. None when
    // nothing is designated.
    virtual std::shared_ptr<NQStructureDataTypeItemInfo>
    itemInfoForFieldSpecifier(std::string_view fieldSpecifier) const;
    // The same walk on a specifier already lower-cased.
    virtual std::shared_ptr<NQStructureDataTypeItemInfo>
    itemInfoForLowercaseFieldSpecifier(std::string_view fieldSpecifier) const;

    std::string description() const override;

    // The base's fields, the parent as a conditional "sdtLevelParent.nq",
    // "sdtitems.nq", "sdtlevels.nq", "sdtLevelIsCol.nq", "sdtColItemName.nq"
    // and "sdtJsonName.nq". No object without a name, without a parent that
    // is a structured data type or a level, with tables or texts of the wrong
    // kind, or with an item name on a level that is no collection.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Makes this level the parent of every sub-level.
    void adoptSubLevels();

private:
    std::weak_ptr<NQObject> _parent;
    bool _isCollection = false;
    mutable bool _collectionItemSDTFieldInfoBuilt = false;
    // Shared string values, absent for none.
    NQValue _collectionItemName;
    NQValue _jsonName;
    LevelsByName _levelsByName;
    ItemsByName _itemsByName;

    // Guards the item view: one of the shared object locks.
    std::mutex& collectionItemSDTFieldInfoMutex() const { return NQObjectLocks::forObject(this); }
    mutable std::shared_ptr<NQEntityDataSDTFieldInfo> _collectionItemSDTFieldInfo;
};
