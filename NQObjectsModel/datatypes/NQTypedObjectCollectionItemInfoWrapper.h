#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldInfo.h"

#include <memory>

// The field information of one element of a collection: every answer is the
// collection's, read when asked, except that the element is no collection
// (and has no item view of its own). The collection owns this view and the
// view holds the collection weakly; once the collection is gone the view
// answers as a field of unknown type.
class NQTypedObjectCollectionItemInfoWrapper : public NQObject, public NQEntityDataFieldInfo {
public:
    NQ_OBJECT_CLASS(NQTypedObjectCollectionItemInfoWrapper)

    explicit NQTypedObjectCollectionItemInfoWrapper(
        const std::shared_ptr<NQEntityDataFieldInfo>& collectionFieldInfo);

    std::shared_ptr<NQEntityDataFieldInfo> collectionFieldInfo() const { return _collectionFieldInfo.lock(); }

    NQDataType entityDataFieldInfoDataType() const override;
    bool entityDataFieldInfoIsCollection() const override { return false; }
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

    std::string description() const override;

private:
    std::weak_ptr<NQEntityDataFieldInfo> _collectionFieldInfo;
};
