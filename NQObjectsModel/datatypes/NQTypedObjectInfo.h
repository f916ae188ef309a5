#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQBasedOnType.h"
#include "NQFoundation/enums/NQDataType.h"
#include "NQFoundation/enums/NQSpecialDomainType.h"
#include "NQFoundation/threading/NQObjectLocks.h"
#include "NQFoundation/utilities/NQMetadataKeys.h"
#include "NQObjectsModel/application/NQApplicationImageUploadSettings.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class NQKBObjectsModel;

// The typed description of a data field of the knowledge base: name,
// description, data type and the compact properties read from its metadata,
// and the chain of objects it is based on (an attribute on a domain, a domain
// on a domain, an item on a structured data type). Immutable after it is
// built, except for two caches (the item view of a collection and the
// resolved based-on object), which are guarded, and an item view set from
// outside.
//
// Loading is a template: the class object (Class below, one per class,
// deriving along with it) reads name, description and data type, then runs
// its loader, which asks one question per property group; a subclass changes
// what is read by overriding a question or the loader in its class object.
class NQTypedObjectInfo : public NQDescriptionModelObjectChild, public virtual NQEntityDataFieldInfo {
public:
    NQ_OBJECT_CLASS(NQTypedObjectInfo)

    // Keys of the compact properties.
    struct PropertyName {
        static constexpr std::string_view lenght = "l";
        static constexpr std::string_view decimals = "dec";
        static constexpr std::string_view specialDomain = "sd";
        static constexpr std::string_view isPassword = "pwd";
        static constexpr std::string_view enumValues = "ev";
        static constexpr std::string_view basedOnName = "bo";
        static constexpr std::string_view basedOnType = "bot";
        static constexpr std::string_view isCollection = "ic";
        static constexpr std::string_view isSigned = "s";
        static constexpr std::string_view regularExpression = "rex";
        static constexpr std::string_view control = "c";
        static constexpr std::string_view suggest = "sgt";
        static constexpr std::string_view inputPicture = "p";
        static constexpr std::string_view imageUploadResolution = "typeObjInfo.imageUploadRes";
    };

    // Metadata keys, all looked up without regard to case; where several are
    // listed, the first that yields a value wins.
    struct MetadataKey {
        static constexpr std::string_view name = "Name";
        static constexpr std::string_view description = "Description";
        static constexpr std::string_view length = "Length";
        static constexpr std::string_view decimals = "Decimals";
        static constexpr std::string_view domain = "Domain";
        static constexpr std::string_view typeName = "TypeName";
        static constexpr std::string_view type = "Type";
        static constexpr std::string_view regularExpression = "RegularExpression";
        static constexpr std::array<std::string_view, 2> inputPicture = {"picture", "InputPicture"};
        static constexpr std::array<std::string_view, 2> isPassword = {"IsPassword", "isPassword"};
        static constexpr std::array<std::string_view, 2> isCollection = {"IsCollection", "isCollection"};
        static constexpr std::string_view isSigned = "Signed";
        static constexpr std::string_view suggest = "Suggest";
        static constexpr std::string_view maximumUploadSize = "MaximumUploadSize";
        static constexpr std::string_view atDomain = "@domain";
    };

    // A typed object's metadata, with the values under the metadata keys
    // found in any letter case in one walk over its members (keys that differ
    // only in case are one: the first spelling is preferred, then any).
    class Metadata {
    public:
        enum Member : std::size_t {
            name,
            description,
            length,
            decimals,
            domain,
            typeName,
            type,
            regularExpression,
            picture,
            inputPicture,
            isPassword,
            isCollection,
            isSigned,
            suggest,
            maximumUploadSize,
            atDomain,
        };
        explicit Metadata(const NQValue& value);
        const NQValue& value() const { return _value; }
        const NQValue& operator[](Member member) const { return NQMetadataKeys::valueOf(_members[member]); }

    private:
        const NQValue& _value;
        std::array<const NQValue*, atDomain + 1> _members;
    };

    // The class-level operations. Every subclass that changes loading derives
    // its own class object from its base's and answers it from classObject()
    // and typedObjectInfoClass().
    class Class {
    public:
        virtual ~Class() = default;

        // None for a value that is not a dictionary; else makeWithMetadata.
        virtual std::shared_ptr<NQTypedObjectInfo> typedObjectInfoFromMetadata(const NQValue& metadata) const;
        // The object of this class built from its metadata; none when the data
        // type is unknown or the name is missing or empty.
        virtual std::shared_ptr<NQTypedObjectInfo> makeWithMetadata(const NQValue& metadata) const;
        // An object of this class holding the four values (empty properties are none).
        virtual std::shared_ptr<NQTypedObjectInfo> makeWithName(std::string name, NQDataType dataType,
                                                                std::optional<std::string> description,
                                                                NQValue properties) const;
        // An object of this class based on a named attribute (1), domain (2),
        // structured data type (3) or business component (4) of the model,
        // with that object's data type, the model as parent and the object as
        // its resolved based-on object. None for another type, no model, or a
        // name the model does not hold.
        std::shared_ptr<NQTypedObjectInfo>
        makeWithBasedOnName(std::string name, std::string_view basedOnName, NQBasedOnType basedOnType,
                            const std::shared_ptr<NQKBObjectsModel>& model) const;
        // The same against the current knowledge-base model.
        std::shared_ptr<NQTypedObjectInfo> makeWithBasedOnName(std::string name, std::string_view basedOnName,
                                                               NQBasedOnType basedOnType) const;

        // "Type" (with "TypeName") through the data-type parser; else 10 when
        // "@domain" refers to a structured data type; else Unknown.
        virtual NQDataType dataTypeFromMetadata(const Metadata& metadata) const;
        NQDataType dataTypeFromMetadata(const NQValue& metadata) const {
            return dataTypeFromMetadata(Metadata(metadata));
        }
        // Reads the compact properties, each group guarded by its question.
        virtual void loadPropertiesFromMetadata(const Metadata& metadata, const std::string& name,
                                                NQDataType dataType,
                                                NQValueDictionaryBuilder& properties) const;

        virtual bool shouldLoadLengthFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadDecimalsFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadRegularExpressionFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadSuggestFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadPasswordFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadInputPictureFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadBasedOnFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadImageUploadResolutionFromMetadataForDataType(NQDataType dataType) const;
        virtual bool shouldLoadSignedFromMetadataForDataType(NQDataType dataType) const;
    };

    static const Class& classObject();
    virtual const Class& typedObjectInfoClass() const { return classObject(); }

    // The factories of this class (Class's operations on classObject()).
    static std::shared_ptr<NQTypedObjectInfo> typedObjectInfoFromMetadata(const NQValue& metadata) {
        return classObject().typedObjectInfoFromMetadata(metadata);
    }

    // The empty object that an archive fills.
    NQTypedObjectInfo();
    // initWithName:dataType:description:properties:; empty properties are stored as none,
    // others as a shared value (NQSharedValues): many fields have the same ones.
    NQTypedObjectInfo(std::string name, NQDataType dataType, std::optional<std::string> description,
                      NQValue properties);

    NQDataType dataType() const { return _dataType; }
    // The compact properties: a dictionary, or absent.
    const NQValue& properties() const { return _properties; }
    const NQValue& property(std::string_view key) const { return _properties[key]; }

    // ---- Collections ----

    // Whether the item view exists.
    virtual bool isCollection() const;
    // Built on first read from the "ic" property (newCollectionItemFieldInfoFromProperties), then kept.
    virtual std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo() const;
    virtual void setCollectionItemFieldInfo(std::shared_ptr<NQEntityDataFieldInfo> itemFieldInfo);
    // An item view over this object, which it does not own.
    virtual std::shared_ptr<NQEntityDataFieldInfo> newCollectionItemFieldInfoFromProperties() const;

    // ---- The based-on chain ----

    // Resolves the based-on object, and the chain behind it, against the
    // model, once. A chain that comes back to an object already in it ends
    // there: each object of the loop resolves to none; so does the link at
    // which a chain grows beyond 64 links (reported). A name the model does
    // not hold is reported (once) and left unresolved, so a later call may
    // find it.
    virtual void ensureBasedOnInfoIsLoaded(const std::shared_ptr<NQKBObjectsModel>& model) const;

    // ---- Typed properties, each with its interface answer forwarding to it ----

    // 36 for a GUID; else "l"; else the based-on object's; else 8 for dates and date-times; else 0.
    virtual uint64_t length() const;
    // "dec"; else the based-on object's; else 5 for date-times; else 0.
    virtual uint64_t decimals() const;
    // Own property, else the based-on typed object's, else none / false.
    virtual std::optional<std::string> regularExpression() const;
    virtual bool suggest() const;
    virtual bool password() const;
    virtual std::optional<std::string> inputPicture() const;
    // Own properties only.
    virtual std::optional<std::string> basedOnName() const;
    virtual NQBasedOnType basedOnType() const;
    // The resolved based-on object: resolved on first use against the
    // object's own knowledge-base model (the container above it) and kept;
    // an object in no container asks the current model each time.
    virtual std::shared_ptr<NQEntityDataFieldInfo> basedOnInfo() const;
    // The based-on attribute's or domain's special domain; else None.
    virtual NQSpecialDomainType specialDomain() const;
    // From the input picture's length, else from length or decimals; None for other data types.
    virtual NQDataDateFormat dateFormat() const;
    virtual NQDataTimeFormat timeFormat() const;
    // "typeObjInfo.imageUploadRes", else Large.
    virtual NQImageUploadResolutionType imageUploadResolution() const;

    std::optional<NQSpecialDomainType> specialDomainIfAny() const {
        return noneAsEmpty(specialDomain(), NQSpecialDomainType::None);
    }
    std::optional<NQDataDateFormat> dateFormatIfAny() const {
        return noneAsEmpty(dateFormat(), NQDataDateFormat::None);
    }
    std::optional<NQDataTimeFormat> timeFormatIfAny() const {
        return noneAsEmpty(timeFormat(), NQDataTimeFormat::None);
    }

    NQDataType entityDataFieldInfoDataType() const final { return dataType(); }
    bool entityDataFieldInfoIsCollection() const final { return isCollection(); }
    uint64_t entityDataFieldInfoLength() const final { return length(); }
    uint64_t entityDataFieldInfoDecimals() const final { return decimals(); }
    NQSpecialDomainType entityDataFieldInfoSpecialDomain() const final { return specialDomain(); }
    NQDataDateFormat entityDataFieldInfoDateFormat() const final { return dateFormat(); }
    NQDataTimeFormat entityDataFieldInfoTimeFormat() const final { return timeFormat(); }
    bool entityDataFieldInfoIsPassword() const final { return password(); }
    std::optional<std::string> entityDataFieldInfoInputPicture() const final { return inputPicture(); }
    std::optional<std::string> entityDataFieldInfoBasedOnName() const final { return basedOnName(); }
    NQBasedOnType entityDataFieldInfoBasedOnType() const final { return basedOnType(); }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const final {
        return basedOnInfo();
    }
    bool respondsToEntityDataFieldInfoCollectionItemFieldInfo() const final { return true; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoCollectionItemFieldInfo() const final {
        return collectionItemFieldInfo();
    }

    std::string description() const override;

    // The base's fields, "type.nq" and "properties.nq". No object for
    // properties that are not a dictionary, a data type outside 0...255, or
    // no name. Both caches start unresolved.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The based-on typed object, when the based-on object is one.
    std::shared_ptr<NQTypedObjectInfo> basedOnTypedObjectInfo() const;

private:
    // What one step of the chain found: the target (none included), or a miss
    // that must not be kept.
    struct BasedOnTarget {
        std::shared_ptr<NQEntityDataFieldInfo> info;
        bool found = true;
    };
    BasedOnTarget findBasedOnTarget(const std::shared_ptr<NQKBObjectsModel>& model) const;
    // The links that follow from this object once its based-on object is resolved.
    std::optional<std::size_t> resolvedBasedOnChainLength() const;
    // Keeps the first answer stored.
    void storeBasedOnInfo(std::shared_ptr<NQEntityDataFieldInfo> info, std::size_t chainLength) const;

    // The caches' lock: one of the shared object locks, as a model holds tens
    // of thousands of typed objects.
    std::mutex& cacheMutex() const { return NQObjectLocks::forObject(this); }

    // The flags side by side, so that they share one word.
    NQDataType _dataType = NQDataType::Unknown;
    mutable bool _collectionItemFieldInfoBuilt = false;
    mutable bool _basedOnInfoResolved = false;
    mutable std::atomic<bool> _basedOnMissReported = false;
    NQValue _properties;

    mutable std::shared_ptr<NQEntityDataFieldInfo> _collectionItemFieldInfo;
    mutable std::shared_ptr<NQEntityDataFieldInfo> _basedOnInfo;
    mutable std::size_t _basedOnChainLength = 0;
};
