/*
 * Presents a collection by forwarding the questions about its type, size, formats and based-on
 * link to the element information it holds. The constructor and the setter both pass their
 * argument through one check, so the held pointer is never null and the getters use it without
 * testing. Each getter takes its own copy of the pointer under the mutex and asks the element
 * after the mutex is released.
 */
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoContainerWrapper.h"

#include "NQFoundation/core/NQException.h"

namespace {

// Checks in one place what the getters rely on; it hands the pointer back so that the constructor
// can use it in its initializer list.
std::shared_ptr<NQEntityDataFieldInfo> required(std::shared_ptr<NQEntityDataFieldInfo> info) {
    if (!info) {
        throw NQException::invalidArgument("A collection view needs the field information of its elements.");
    }
    return info;
}

} // namespace

namespace {} // namespace

NQTypedObjectCollectionItemInfoContainerWrapper::NQTypedObjectCollectionItemInfoContainerWrapper(
    std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo)
    : _collectionItemFieldInfo(required(std::move(collectionItemFieldInfo))) {}

// Returns a copy made under the lock: the caller's copy keeps the element information alive even
// if the setter replaces it meanwhile.
std::shared_ptr<NQEntityDataFieldInfo>
NQTypedObjectCollectionItemInfoContainerWrapper::collectionItemFieldInfo() const {
    std::scoped_lock lock(_mutex);
    return _collectionItemFieldInfo;
}

void NQTypedObjectCollectionItemInfoContainerWrapper::setCollectionItemFieldInfo(
    std::shared_ptr<NQEntityDataFieldInfo> collectionItemFieldInfo) {
    // Checked before the lock is taken and before the member changes, so a null argument throws
    // and leaves the earlier information in place.
    auto info = required(std::move(collectionItemFieldInfo));
    std::scoped_lock lock(_mutex);
    _collectionItemFieldInfo = std::move(info);
}

// The temporary pointer lives until the end of the full expression, so the element outlasts the
// call. Two getters called in a row may answer from different elements if the setter runs between
// them.
NQDataType NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoDataType() const {
    return collectionItemFieldInfo()->entityDataFieldInfoDataType();
}

uint64_t NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoLength() const {
    return collectionItemFieldInfo()->entityDataFieldInfoLength();
}

uint64_t NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoDecimals() const {
    return collectionItemFieldInfo()->entityDataFieldInfoDecimals();
}

NQSpecialDomainType
NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoSpecialDomain() const {
    return collectionItemFieldInfo()->entityDataFieldInfoSpecialDomain();
}

NQDataDateFormat NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoDateFormat() const {
    return collectionItemFieldInfo()->entityDataFieldInfoDateFormat();
}

NQDataTimeFormat NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoTimeFormat() const {
    return collectionItemFieldInfo()->entityDataFieldInfoTimeFormat();
}

bool NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoIsPassword() const {
    return collectionItemFieldInfo()->entityDataFieldInfoIsPassword();
}

std::optional<std::string>
NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoInputPicture() const {
    return collectionItemFieldInfo()->entityDataFieldInfoInputPicture();
}

std::optional<std::string>
NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoBasedOnName() const {
    return collectionItemFieldInfo()->entityDataFieldInfoBasedOnName();
}

NQBasedOnType NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoBasedOnType() const {
    return collectionItemFieldInfo()->entityDataFieldInfoBasedOnType();
}

std::shared_ptr<NQEntityDataFieldInfo>
NQTypedObjectCollectionItemInfoContainerWrapper::entityDataFieldInfoBasedOnInfo() const {
    return collectionItemFieldInfo()->entityDataFieldInfoBasedOnInfo();
}

// Reads through the locking getter, so it must not be called with the mutex already held.
std::string NQTypedObjectCollectionItemInfoContainerWrapper::description() const {
    return NQObject::description() +
           "\n\tcollectionItemFieldInfo: " + NQEntityDataFieldInfoDescription(collectionItemFieldInfo());
}
