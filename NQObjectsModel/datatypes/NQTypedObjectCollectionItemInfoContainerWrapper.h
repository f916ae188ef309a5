#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"

#include <memory>
#include <mutex>

// The field information of a collection of elements described by another
// field information: every answer is the element's, read when asked, except
// that this is a collection whose item view is the element's information.
class NQTypedObjectCollectionItemInfoContainerWrapper : public NQObject, public NQEntityDataFieldInfo {
public:
    NQ_OBJECT_CLASS(NQTypedObjectCollectionItemInfoContainerWrapper)

    // The element's information; none is an invalid argument, here and in the setter.
    explicit NQTypedObjectCollectionItemInfoContainerWrapper(
        std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo);

    std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo() const;
    void setCollectionItemFieldInfo(std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo);

    NQDataType entityDataFieldInfoDataType() const override;
    bool entityDataFieldInfoIsCollection() const override { return true; }
    uint64_t entityDataFieldInfoLength() const override;
    uint64_t entityDataFieldInfoDecimals() const override;
    NQSpecialDomainType entityDataFieldInfoSpecialDomain() const override;
    NQDataDateFormat entityDataFieldInfoDateFormat() const override;
    NQDataTimeFormat entityDataFieldInfoTimeFormat() const override;
    bool entityDataFieldInfoIsPassword() const override;
    std::optional<std::string> entityDataFieldInfoInputPicture() const override;
    std::optional<std::string> entityDataFieldInfoBasedOnName() const override;
    NQBasedOnType entityDataFieldInfoBasedOnType() const override;
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoBasedOnInfo() const override;
    bool respondsToEntityDataFieldInfoCollectionItemFieldInfo() const override { return true; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfoCollectionItemFieldInfo() const override {
        return collectionItemFieldInfo();
    }

    std::string description() const override;

private:
    mutable std::mutex _mutex;
    std::shared_ptr<NQEntityDataFieldInfo> _collectionItemFieldInfo;
};
