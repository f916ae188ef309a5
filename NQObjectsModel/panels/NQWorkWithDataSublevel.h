#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"
#include "NQObjectsModel/panels/NQWorkWithDataBase.h"

#include <memory>
#include <mutex>

class NQWorkWithData;

// A collection inside a data provider's records, with its own elements and
// sub-levels. It also stands as one field of the data object that contains
// it, named after its level, and is that field's information.
class NQWorkWithDataSublevel : public NQWorkWithDataBase,
                               public virtual NQEntityDataFieldDescriptor,
                               public virtual NQEntityDataFieldInfo {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataSublevel)

    // The empty object that an archive fills.
    NQWorkWithDataSublevel() = default;
    // An absent level is the empty one.
    static std::shared_ptr<NQWorkWithDataSublevel> make(Elements elements, std::optional<std::string> level,
                                                        Sublevels sublevels);
    NQWorkWithDataSublevel(Elements elements, std::optional<std::string> level, Sublevels sublevels);

    bool isCollection() const override { return true; }

    std::shared_ptr<NQWorkWithDataBase> parentLevel() const { return _parentLevel.lock(); }
    // The data provider at the top of the chain of parent levels; none when
    // the chain breaks, loops or ends at anything else.
    std::shared_ptr<NQWorkWithData> rootLevel() const;
    // Only the containing data object calls it: the parent level, which also
    // becomes the model-object parent.
    void internalSetParentLevel(const std::shared_ptr<NQWorkWithDataBase>& parent);

    // The field information of one item of the collection, built on first use.
    std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo() const;

    std::string entityDataFieldName() const override { return level().value_or(std::string()); }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::SubLevel; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override { return nullptr; }

    NQDataType entityDataFieldInfoDataType() const override { return NQDataType::Unknown; }
    bool entityDataFieldInfoIsCollection() const override { return true; }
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
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const override { return nullptr; }
    bool respondsToEntityDataFieldInfoCollectionItemFieldInfo() const override { return true; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoCollectionItemFieldInfo() const override {
        return collectionItemFieldInfo();
    }

    // The base's fields, then the parent level as a conditional object; no
    // object without a level.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::weak_ptr<NQWorkWithDataBase> _parentLevel;
    mutable std::once_flag _collectionItemFieldInfoOnce;
    mutable std::shared_ptr<NQEntityDataFieldInfo> _collectionItemFieldInfo;
};
