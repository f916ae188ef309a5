/*
 * Builds the members of a structure level from metadata, answers their JSON settings and archives
 * them. fromMetadata lets the class object make the typed object, then fills in the three JSON
 * fields; an item made with the constructor keeps their defaults. As a field, an item answers for
 * itself, and a subclass redirects that by overriding entityDataFieldInfo, which the domain lookup
 * also goes through.
 */
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQEntityHelper.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQStructureDataTypeItemInfo)

namespace {
constexpr std::string_view jsonNameKey = "jsn.nq";
constexpr std::string_view jsonSerializeWhenEmptyKey = "jsswe.nq";
constexpr std::string_view jsonCollectionSerializeAsSequenceKey = "jscsas.nq";
} // namespace

const NQStructureDataTypeItemInfo::Class& NQStructureDataTypeItemInfo::classObject() {
    static const Class classObject;
    return classObject;
}

std::shared_ptr<NQTypedObjectInfo> NQStructureDataTypeItemInfo::Class::makeWithName(
    std::string name, NQDataType dataType, std::optional<std::string> description, NQValue properties) const {
    auto item = std::make_shared<NQStructureDataTypeItemInfo>(std::move(name), dataType,
                                                              std::move(description), std::move(properties));
    // Set through the virtual default, so a derived Class can change what its items start with.
    item->_jsonSerializeWhenEmpty = defaultJsonSerializeWhenEmpty();
    return item;
}

bool NQStructureDataTypeItemInfo::Class::jsonSerializeWhenEmptyFromMetadata(const NQValue& metadata) const {
    const NQValue& serialization = metadata["JsonNullSerialization"];
    if (serialization.isString()) {
        // Another string, even an empty one, means false; the default applies when the value is
        // not a string.
        return serialization.stringView() == "idJsonEmpty";
    }
    return defaultJsonSerializeWhenEmpty();
}

std::shared_ptr<NQStructureDataTypeItemInfo>
NQStructureDataTypeItemInfo::fromMetadata(const NQValue& metadata) {
    // The cast is unchecked, so the class object must make items here, as makeWithName does.
    auto item = std::static_pointer_cast<NQStructureDataTypeItemInfo>(
        classObject().typedObjectInfoFromMetadata(metadata));
    if (!item) {
        return nullptr;
    }
    item->_jsonName = NQSharedValues::text(NQUtilities::nonEmptyStringFromObject(metadata["JsonName"]));
    item->_jsonSerializeWhenEmpty = classObject().jsonSerializeWhenEmptyFromMetadata(metadata);
    const NQValue& collectionSerialization = metadata["JsonCollectionSerialization"];
    item->_jsonCollectionSerializeAsSequence =
        collectionSerialization.isString() &&
        collectionSerialization.stringView() == "idXmlCollectionSequence";
    return item;
}

NQStructureDataTypeItemInfo::NQStructureDataTypeItemInfo(std::string name, NQDataType dataType,
                                                         std::optional<std::string> description,
                                                         NQValue properties)
    : NQTypedObjectInfo(std::move(name), dataType, std::move(description), std::move(properties)) {}

std::shared_ptr<NQEntityDataFieldInfo> NQStructureDataTypeItemInfo::entityDataFieldInfo() const {
    // sharedAs on a const object gives a pointer to const; the cast drops that because the
    // interface returns a mutable one. No copy is made.
    return std::const_pointer_cast<NQStructureDataTypeItemInfo>(
        sharedAs<const NQStructureDataTypeItemInfo>());
}

std::shared_ptr<NQDomainInfo> NQStructureDataTypeItemInfo::entityDataFieldDomainInfo() const {
    // The inner call is virtual: for an item made from a business-component attribute, the search
    // starts at the attribute's information and not at the item.
    return NQEntityHelper::domainInfoFromFieldInfo(entityDataFieldInfo());
}

void NQStructureDataTypeItemInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQEncodeKeptText(coder, _jsonName, jsonNameKey);
    coder.encodeBool(_jsonSerializeWhenEmpty, jsonSerializeWhenEmptyKey);
    coder.encodeBool(_jsonCollectionSerializeAsSequence, jsonCollectionSerializeAsSequenceKey);
    NQTypedObjectInfo::encodeWithCoder(coder);
}

bool NQStructureDataTypeItemInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    auto jsonName = NQDecodeNullableString(coder, jsonNameKey);
    // The outer optional is empty when the stored value is not a string, which fails the object;
    // an empty inner one means no JSON name and is accepted.
    if (!jsonName) {
        return false;
    }
    _jsonName = NQSharedValues::text(*jsonName);
    // A flag absent from the archive reads as false, although a new item starts with true here.
    _jsonSerializeWhenEmpty = coder.decodeBool(jsonSerializeWhenEmptyKey).value_or(false);
    _jsonCollectionSerializeAsSequence =
        coder.decodeBool(jsonCollectionSerializeAsSequenceKey).value_or(false);
    return NQTypedObjectInfo::initWithCoder(coder);
}
