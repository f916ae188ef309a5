/*
 * Extends typed object information with the two things particular to a domain: its enumerated
 * values and its special meaning. Both are worked out while metadata is loaded and stored in the
 * shared property dictionary, from which the accessors read them back. Creation runs through the
 * class object, whose overrides supply the domain type and its extra properties.
 */
#include "NQObjectsModel/datatypes/NQDomainInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQDomainEnumValues.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQDomainInfo)

const NQDomainInfo::Class& NQDomainInfo::classObject() {
    // One instance serves all domains; it is built on first use, and C++ makes that initialization
    // thread-safe.
    static const Class classObject;
    return classObject;
}

std::shared_ptr<NQTypedObjectInfo> NQDomainInfo::Class::makeWithName(std::string name, NQDataType dataType,
                                                                     std::optional<std::string> description,
                                                                     NQValue properties) const {
    return std::make_shared<NQDomainInfo>(std::move(name), dataType, std::move(description),
                                          std::move(properties));
}

void NQDomainInfo::Class::loadPropertiesFromMetadata(const Metadata& metadata, const std::string& name,
                                                     NQDataType dataType,
                                                     NQValueDictionaryBuilder& properties) const {
    NQTypedObjectInfo::Class::loadPropertiesFromMetadata(metadata, name, dataType, properties);
    const NQValue enumValuesMetadata = NQUtilities::arrayFromObject(metadata.value()["EnumValues"]);
    // Each element must be a dictionary before parsing is tried. A list that fails this test, is
    // empty or has an unreadable element leaves the property unset, and the domain is still loaded
    // without enumerated values.
    if (enumValuesMetadata.isArray() &&
        std::ranges::all_of(enumValuesMetadata.items(),
                            [](const NQValue& element) { return element.isDictionary(); })) {
        if (auto enumValues =
                NQDomainEnumValues::domainEnumValuesWithMetadata(enumValuesMetadata, dataType)) {
            properties.set(PropertyName::enumValues, NQValue::object(std::move(enumValues)));
        }
    }
    // The property is set only for a name that is recognized, which lets specialDomain() tell a
    // domain with its own meaning from one that must ask its base.
    if (auto specialDomain = NQSpecialDomainTypeFromDomainName(name)) {
        properties.set(PropertyName::specialDomain,
                       NQValue::unsignedInteger(static_cast<uint8_t>(*specialDomain)));
    }
}

std::shared_ptr<NQDomainInfo> NQDomainInfo::fromMetadata(const NQValue& metadata) {
    // The unchecked cast relies on makeWithName above, which creates an NQDomainInfo. A null
    // result stays null through the cast.
    return std::static_pointer_cast<NQDomainInfo>(classObject().typedObjectInfoFromMetadata(metadata));
}

NQDomainInfo::NQDomainInfo(std::string name, NQDataType dataType, std::optional<std::string> description,
                           NQValue properties)
    : NQTypedObjectInfo(std::move(name), dataType, std::move(description), std::move(properties)) {}

std::shared_ptr<NQDomainEnumValues> NQDomainInfo::enumValues() const {
    return property(PropertyName::enumValues).asObjectOf<NQDomainEnumValues>();
}

NQSpecialDomainType NQDomainInfo::specialDomain() const {
    // Codes are stored from a uint8_t, so a larger number is not one of them. Without the bound,
    // narrowing 300 to eight bits would give 44, a different code. A missing or out-of-range code
    // falls through to the base class.
    if (auto code = property(PropertyName::specialDomain).asUInt64(); code && *code <= 255) {
        return static_cast<NQSpecialDomainType>(*code);
    }
    return NQTypedObjectInfo::specialDomain();
}

std::shared_ptr<NQDomainInfo> NQDomainInfo::domainInfoForName(std::string_view name) {
    auto model = NQKBObjectsModel::currentModel();
    // Without a current model the answer is null, the same as for an unknown name.
    return model ? model->domainInfoForName(name) : nullptr;
}
