#pragma once

#include "NQFoundation/threading/NQObjectLocks.h"
#include "NQObjectsModel/datatypes/NQAttributeControlType.h"
#include "NQObjectsModel/datatypes/NQTypedObjectInfo.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

// One attribute of the knowledge base: typed information with its
// user-interface control and control values, its autonumber and
// offline-download flags and, once business components are read, its super
// type.
class NQAttributeInfo : public NQTypedObjectInfo {
public:
    NQ_OBJECT_CLASS(NQAttributeInfo)

    // Keys the attribute loader adds to the compact properties.
    struct AttributePropertyName {
        static constexpr std::string_view autonumber = "an";
        static constexpr std::string_view downloadOffline = "downloadOffline";
        static constexpr std::string_view controlValues = "cv";
    };

    class Class : public NQTypedObjectInfo::Class {
    public:
        std::shared_ptr<NQTypedObjectInfo> makeWithName(std::string name, NQDataType dataType,
                                                        std::optional<std::string> description,
                                                        NQValue properties) const override;
        // The base properties, then "an", "downloadOffline", "c" and "cv".
        void loadPropertiesFromMetadata(const Metadata& metadata, const std::string& name,
                                        NQDataType dataType,
                                        NQValueDictionaryBuilder& properties) const override;
    };

    static const Class& classObject();
    const NQTypedObjectInfo::Class& typedObjectInfoClass() const override { return classObject(); }

    // An attribute built from its metadata, or none.
    static std::shared_ptr<NQAttributeInfo> fromMetadata(const NQValue& metadata);

    NQAttributeInfo() = default;
    NQAttributeInfo(std::string name, NQDataType dataType, std::optional<std::string> description,
                    NQValue properties);

    virtual std::optional<std::string> superType() const;
    void setSuperType(std::optional<std::string> superType);
    virtual bool autonumber() const;
    // The "c" property when it is a control's code; else Edit.
    virtual NQAttributeControlType controlType() const;
    // "name:value" pairs joined with ",".
    virtual std::optional<std::string> controlValues() const;
    virtual bool downloadContentOffline() const;
    // Sets the super type unless it already holds that name.
    virtual void loadSuperType(const std::string& superType);

    // The current knowledge-base model's attribute of that name (any letter case), or none.
    static std::shared_ptr<NQAttributeInfo> attributeInfoForName(std::string_view name);

    // The base's fields and "attst.nq"; a super type that is not a string gives no object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Guards the super type: one of the shared object locks.
    std::mutex& superTypeMutex() const { return NQObjectLocks::forObject(this); }

    std::optional<std::string> _superType;
};
