#pragma once

#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldVariableDescriptor.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <memory>
#include <optional>
#include <string>

// One member of a structured data type's level: typed information (whose
// type may itself be a structured data type or a collection) with the
// member's JSON settings, which this library keeps for its users. An item
// is also a field of the variable kind.
class NQStructureDataTypeItemInfo : public NQTypedObjectInfo, public NQEntityDataFieldVariableDescriptor {
public:
    NQ_OBJECT_CLASS(NQStructureDataTypeItemInfo)

    class Class : public NQTypedObjectInfo::Class {
    public:
        // An item with no JSON name, the default of jsonSerializeWhenEmpty and no sequence.
        std::shared_ptr<NQTypedObjectInfo> makeWithName(std::string name, NQDataType dataType,
                                                        std::optional<std::string> description,
                                                        NQValue properties) const override;
        // What jsonSerializeWhenEmpty is when the metadata does not say: true.
        virtual bool defaultJsonSerializeWhenEmpty() const { return true; }
        // "JsonNullSerialization": a string says "idJsonEmpty" or not; anything else, the default.
        virtual bool jsonSerializeWhenEmptyFromMetadata(const NQValue& metadata) const;
    };

    static const Class& classObject();
    const NQTypedObjectInfo::Class& typedObjectInfoClass() const override { return classObject(); }

    // The typed information of the metadata (none when it has no name or no
    // known data type) with "JsonName", "JsonNullSerialization" and
    // "JsonCollectionSerialization", keys matched exactly.
    static std::shared_ptr<NQStructureDataTypeItemInfo> fromMetadata(const NQValue& metadata);

    // The empty object that an archive fills.
    NQStructureDataTypeItemInfo() = default;
    NQStructureDataTypeItemInfo(std::string name, NQDataType dataType, std::optional<std::string> description,
                                NQValue properties);

    std::optional<std::string> jsonName() const { return NQSharedValues::textOf(_jsonName); }
    bool jsonSerializeWhenEmpty() const { return _jsonSerializeWhenEmpty; }
    bool jsonCollectionSerializeAsSequence() const { return _jsonCollectionSerializeAsSequence; }

    std::string entityDataFieldName() const override { return name().value_or(std::string()); }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Variable; }
    // The item itself.
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    // The nearest domain of entityDataFieldInfo's chain.
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override;

    // "jsn.nq", "jsswe.nq" and "jscsas.nq", then the base's fields; a JSON
    // name that is not a string gives no object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // A shared string value, absent for none (as most items have).
    NQValue _jsonName;
    bool _jsonSerializeWhenEmpty = true;
    bool _jsonCollectionSerializeAsSequence = false;
};
