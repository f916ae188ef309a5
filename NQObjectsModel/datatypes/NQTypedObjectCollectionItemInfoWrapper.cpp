/*
 * Answers for one element by asking the collection that the view refers to weakly. The getters
 * that ask the collection go through one helper, which locks the weak pointer, puts the question
 * to the live collection and otherwise returns the fallback that the getter supplies. No answer is
 * cached, so a change in the collection shows in the next call.
 */
#include "NQObjectsModel/datatypes/NQTypedObjectCollectionItemInfoWrapper.h"

namespace {

// T is deduced from the fallback alone, and the result of read is converted to it. The fallback
// must therefore have the getter's exact type, which is why callers write uint64_t{0} or an empty
// std::optional<std::string> rather than 0 or std::nullopt.
template <typename T, typename Read>
T fromCollection(const std::weak_ptr<NQEntityDataFieldInfo>& collection, T whenGone, Read read) {
    // The local strong pointer keeps the collection alive until read has returned, even if its
    // last other owner lets go meanwhile.
    auto info = collection.lock();
    return info ? read(*info) : whenGone;
}

} // namespace

// Only a weak reference is kept: a strong one would form a cycle with a collection that owns this
// view, and neither would ever be freed.
NQTypedObjectCollectionItemInfoWrapper::NQTypedObjectCollectionItemInfoWrapper(
    const std::shared_ptr<NQEntityDataFieldInfo>& collectionFieldInfo)
    : _collectionFieldInfo(collectionFieldInfo) {}

// Unknown is the fallback here, so a caller can tell a view whose collection is gone from one that
// still has a typed collection.
NQDataType NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoDataType() const {
    return fromCollection(_collectionFieldInfo, NQDataType::Unknown, [](const NQEntityDataFieldInfo& info) {
        return info.entityDataFieldInfoDataType();
    });
}

uint64_t NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoLength() const {
    return fromCollection(_collectionFieldInfo, uint64_t{0},
                          [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoLength(); });
}

uint64_t NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoDecimals() const {
    return fromCollection(_collectionFieldInfo, uint64_t{0}, [](const NQEntityDataFieldInfo& info) {
        return info.entityDataFieldInfoDecimals();
    });
}

NQSpecialDomainType NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoSpecialDomain() const {
    return fromCollection(
        _collectionFieldInfo, NQSpecialDomainType::None,
        [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoSpecialDomain(); });
}

NQDataDateFormat NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoDateFormat() const {
    return fromCollection(
        _collectionFieldInfo, NQDataDateFormat::None,
        [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoDateFormat(); });
}

NQDataTimeFormat NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoTimeFormat() const {
    return fromCollection(
        _collectionFieldInfo, NQDataTimeFormat::None,
        [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoTimeFormat(); });
}

bool NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoIsPassword() const {
    return fromCollection(_collectionFieldInfo, false, [](const NQEntityDataFieldInfo& info) {
        return info.entityDataFieldInfoIsPassword();
    });
}

std::optional<std::string> NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoInputPicture() const {
    return fromCollection(
        _collectionFieldInfo, std::optional<std::string>(),
        [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoInputPicture(); });
}

std::optional<std::string> NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoBasedOnName() const {
    return fromCollection(
        _collectionFieldInfo, std::optional<std::string>(),
        [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoBasedOnName(); });
}

NQBasedOnType NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoBasedOnType() const {
    return fromCollection(_collectionFieldInfo, NQBasedOnType::None, [](const NQEntityDataFieldInfo& info) {
        return info.entityDataFieldInfoBasedOnType();
    });
}

// The result is a strong pointer of its own, so the based-on information stays usable after the
// collection is gone.
std::shared_ptr<NQEntityDataFieldInfo>
NQTypedObjectCollectionItemInfoWrapper::entityDataFieldInfoBasedOnInfo() const {
    return fromCollection(
        _collectionFieldInfo, std::shared_ptr<NQEntityDataFieldInfo>(),
        [](const NQEntityDataFieldInfo& info) { return info.entityDataFieldInfoBasedOnInfo(); });
}

// Once the collection is gone, a null pointer is what gets passed on to be described.
std::string NQTypedObjectCollectionItemInfoWrapper::description() const {
    return NQObject::description() +
           "\n\tcollectionFieldInfo: " + NQEntityDataFieldInfoDescription(collectionFieldInfo());
}
