#pragma once

#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQDomainEnumValues;

// One domain of the knowledge base: typed information that may carry
// enumerated values ("ev") and a special meaning taken from its name ("sd").
class NQDomainInfo : public NQTypedObjectInfo {
public:
    NQ_OBJECT_CLASS(NQDomainInfo)

    class Class : public NQTypedObjectInfo::Class {
    public:
        std::shared_ptr<NQTypedObjectInfo> makeWithName(std::string name, NQDataType dataType,
                                                        std::optional<std::string> description,
                                                        NQValue properties) const override;
        // The base properties, then "ev" from "EnumValues" and "sd" from the name.
        void loadPropertiesFromMetadata(const Metadata& metadata, const std::string& name,
                                        NQDataType dataType,
                                        NQValueDictionaryBuilder& properties) const override;
    };

    static const Class& classObject();
    const NQTypedObjectInfo::Class& typedObjectInfoClass() const override { return classObject(); }

    // A domain built from its metadata, or none.
    static std::shared_ptr<NQDomainInfo> fromMetadata(const NQValue& metadata);

    NQDomainInfo() = default;
    NQDomainInfo(std::string name, NQDataType dataType, std::optional<std::string> description,
                 NQValue properties);

    // The domain's own values; a domain based on another does not answer the other's.
    virtual std::shared_ptr<NQDomainEnumValues> enumValues() const;
    // The special domain of its name, else the based-on object's.
    NQSpecialDomainType specialDomain() const override;

    // The current knowledge-base model's domain of that name (any letter case), or none.
    static std::shared_ptr<NQDomainInfo> domainInfoForName(std::string_view name);
};
