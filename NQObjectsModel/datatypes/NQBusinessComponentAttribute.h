#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldAttributeDescriptor.h"
#include "NQObjectsModel/datatypes/NQParameterDescriptor.h"

#include <memory>
#include <string>
#include <string_view>

class NQAttributeInfo;

// One attribute of a business-component level: the knowledge-base attribute
// it is, and the flags the level gives it (part of the key, read-only,
// allows nulls). A level attribute is a field and a parameter of its level.
class NQBusinessComponentAttribute : public NQObject,
                                     public NQCoding,
                                     public NQEntityDataFieldAttributeDescriptor,
                                     public NQParameterDescriptor {
public:
    NQ_OBJECT_CLASS(NQBusinessComponentAttribute)

    // Keys of the flags; only true flags are kept.
    struct PropertyName {
        static constexpr std::string_view isKey = "k";
        static constexpr std::string_view isReadOnly = "ro";
        static constexpr std::string_view allowsNulls = "null";
    };

    // The empty object that an archive fills.
    NQBusinessComponentAttribute() = default;
    // Empty properties are stored as none, others as a shared value (NQSharedValues).
    NQBusinessComponentAttribute(std::shared_ptr<NQAttributeInfo> attributeInfo, NQValue properties);

    // The attribute information's name.
    std::string name() const;
    bool isKey() const;
    bool isReadOnly() const;
    bool allowsNulls() const;
    // The true flags, or absent.
    const NQValue& properties() const { return _properties; }

    std::string entityDataFieldName() const override { return name(); }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Attribute; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override;
    std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const override { return _attributeInfo; }
    std::string parameterName() const override { return entityDataFieldName(); }
    NQParameterKind parameterKind() const override { return NQParameterKind::InOut; }

    std::string description() const override;

    // "attributeInfo.nq" (required) and "properties.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool flag(std::string_view key) const;

    std::shared_ptr<NQAttributeInfo> _attributeInfo;
    NQValue _properties;
};
