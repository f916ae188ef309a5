#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataSDTFieldInfo.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQBusinessComponentModel;
class NQEntityDataFieldDescriptor;
class NQKBObjectsModel;
class NQStructureDataTypeItemInfo;
class NQStructureDataTypeLevelInfo;

// The typed information of one structured data type: a named record type
// (data type 10) whose members are the items and levels of its root level.
// Its class operations are the one place where a type name is looked up
// (also the item type of a collection, "Customers.Customer"), a field is
// narrowed by a field specifier, a specifier gets its collection indexes,
// and a type name that the model lacks is handled.
class NQStructureDataTypeInfo : public NQTypedObjectInfo, public NQEntityDataSDTFieldInfo {
public:
    NQ_OBJECT_CLASS(NQStructureDataTypeInfo)

    class Class : public NQTypedObjectInfo::Class {
    public:
        // A structured data type of that name whose root level is empty.
        std::shared_ptr<NQTypedObjectInfo> makeWithName(std::string name, NQDataType dataType,
                                                        std::optional<std::string> description,
                                                        NQValue properties) const override;
        // Always 10.
        using NQTypedObjectInfo::Class::dataTypeFromMetadata;
        NQDataType dataTypeFromMetadata(const Metadata& metadata) const override;
        // A structured data type never reads a based-on reference.
        bool shouldLoadBasedOnFromMetadataForDataType(NQDataType dataType) const override;
    };

    static const Class& classObject();
    const NQTypedObjectInfo::Class& typedObjectInfoClass() const override { return classObject(); }

    // From one entry of the "sdts" document: "Name" (any letter case) must be
    // a string; the same dictionary holds the typed-information keys and the
    // root level's. None when the name, the root level or the typed
    // information cannot be read.
    static std::shared_ptr<NQStructureDataTypeInfo> fromMetadata(const NQValue& metadata);
    // The structured data type of a business component: its name, a root
    // level made from the component's root level, no other property. None
    // for a component without a name.
    static std::shared_ptr<NQStructureDataTypeInfo> fromBC(const NQBusinessComponentModel& businessComponent);

    // The empty object that an archive fills.
    NQStructureDataTypeInfo() = default;
    NQStructureDataTypeInfo(std::string name, NQDataType dataType, std::optional<std::string> description,
                            NQValue properties);

    // Never none in a built object; the root level holds this object weakly.
    const std::shared_ptr<NQStructureDataTypeLevelInfo>& rootLevel() const { return _rootLevel; }

    // The item the field specifier designates from the root level.
    std::shared_ptr<NQStructureDataTypeItemInfo>
    itemInfoForFieldSpecifier(std::string_view fieldSpecifier) const;

    // An item view whose type name is "<name>.<item name>" when the root level
    // has a collection item name; else the plain item view.
    std::shared_ptr<NQEntityDataFieldInfo> newCollectionItemFieldInfoFromProperties() const override;

    std::optional<std::string> entityDataSDTFieldInfoSDTTypeName() const override { return name(); }
    std::shared_ptr<NQStructureDataTypeLevelInfo> entityDataSDTFieldInfoSDTLevelInfo() const override {
        return _rootLevel;
    }
    bool respondsToEntityDataFieldInfoCollectionItemSDTFieldInfo() const override { return true; }
    // The item view when it is structured data; none for no collection.
    std::shared_ptr<NQEntityDataSDTFieldInfo> entityDataFieldInfoCollectionItemSDTFieldInfo() const override;

    // ---- Class operations ----

    // The next operation against the current model.
    static std::shared_ptr<NQEntityDataSDTFieldInfo> sdtFieldInfoForName(std::string_view name);
    // The structured data type of that name (any letter case) in the model,
    // else in the current model; else, cutting the name at its last "."
    // again and again, the longest type name that prefixes it and whose
    // collection levels have the item names that follow (so
    // "Customers.Customer" is the element of the collection "Customers").
    // None for an empty name, no model or no such type; never the not-found
    // handling.
    static std::shared_ptr<NQEntityDataSDTFieldInfo>
    sdtFieldInfoForName(std::string_view name, std::shared_ptr<NQKBObjectsModel> model);
    // None unless the field is of data type 10; the field itself when it is
    // structured data; else the type its based-on name names, in the field's
    // own model or the current one; else, after the not-found handling, a
    // new placeholder for that name.
    static std::shared_ptr<NQEntityDataSDTFieldInfo>
    sdtFieldInfoFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
    // None unless the field is of data type 10; its based-on name; else its
    // type name when it is structured data; else, after the not-found
    // handling, the empty string.
    static std::optional<std::string>
    sdtDataBasedOnNameFromFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo);
    // The specifier with each "(0)" replaced by a collection index: the last
    // indexes of the list are used, in order, and 0 where they run out. None
    // for no specifier; the numbers are read as unsigned integers.
    static std::optional<std::string>
    fieldSpecifierForIndexer(const NQValue& indexer, const std::optional<std::string>& fieldSpecifier);
    static std::string fieldSpecifierForIndexer(const std::optional<std::vector<uint64_t>>& indexer,
                                                std::string_view fieldSpecifier);
    // The descriptor's field information narrowed by the specifier; none for no descriptor.
    static std::shared_ptr<NQEntityDataFieldInfo>
    resolvedFieldInfoForFieldDescriptor(const std::shared_ptr<NQEntityDataFieldDescriptor>& fieldDescriptor,
                                        const std::optional<std::string>& fieldSpecifier);
    // The field information of the item the specifier designates in the
    // field's structured data type; for a collection of another type, its
    // item view; else, and whenever nothing is designated, the field itself.
    static std::shared_ptr<NQEntityDataFieldInfo>
    resolvedFieldInfoForFieldInfo(const std::shared_ptr<NQEntityDataFieldInfo>& fieldInfo,
                                  const std::optional<std::string>& fieldSpecifier);
    // Logs "SDT Definition for '<name>' not found" ("nil" for no name) and,
    // in the prototyping-host mode with developer information shown, also
    // shows it in an alert. The caller then goes on with a placeholder.
    static void handleSDTDefinitionNotFoundForBasedOnName(const std::optional<std::string>& basedOnName);
    // An empty structured data type (no items, no levels, no collection)
    // named after what was missing, or " " for no name; never in a model.
    static std::shared_ptr<NQStructureDataTypeInfo>
    newStructureDataTypeInfoForZMWDefinitionNotFoundWithBasedOnName(
        const std::optional<std::string>& basedOnName);

    // The base's fields and "rl.nq", which is required.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Takes the root level: the level holds this object, and the items of the
    // tree have it as parent model object, so that they resolve their
    // based-on objects in its model.
    void adoptRootLevel(std::shared_ptr<NQStructureDataTypeLevelInfo> rootLevel);

    std::shared_ptr<NQStructureDataTypeLevelInfo> _rootLevel;
};
