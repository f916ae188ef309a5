/*
 * Presents a business-component attribute as a structure item: the constructor copies the
 * attribute's name and data type into the base, while typed questions are forwarded to the
 * attribute kept in _bcAttribute. Archiving writes the attribute first and the base fields after
 * it, and reading refuses an object without the attribute.
 */
#include "NQObjectsModel/datatypes/NQStructureDataTypeItemBCAttributeInfo.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentAttribute.h"

NQ_REGISTER_CODING_CLASS(NQStructureDataTypeItemBCAttributeInfo)

namespace {

constexpr std::string_view bcAttributeKey = "bcAttribute.nq";

NQDataType attributeDataType(const NQBusinessComponentAttribute& attribute) {
    auto info = attribute.entityDataFieldInfo();
    // An attribute without field information gives Unknown, so the item can still be built.
    return info ? info->entityDataFieldInfoDataType() : NQDataType::Unknown;
}

} // namespace

// The attribute must not be null: it is dereferenced for the base, which is built before the
// member takes the pointer by move.
NQStructureDataTypeItemBCAttributeInfo::NQStructureDataTypeItemBCAttributeInfo(
    std::shared_ptr<NQBusinessComponentAttribute> bcAttribute)
    : NQStructureDataTypeItemInfo(bcAttribute->name(), attributeDataType(*bcAttribute), std::nullopt,
                                  NQValue()),
      _bcAttribute(std::move(bcAttribute)) {}

std::shared_ptr<NQEntityDataFieldInfo> NQStructureDataTypeItemBCAttributeInfo::entityDataFieldInfo() const {
    return _bcAttribute ? _bcAttribute->entityDataFieldInfo() : nullptr;
}

void NQStructureDataTypeItemBCAttributeInfo::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObject(_bcAttribute, bcAttributeKey);
    NQStructureDataTypeItemInfo::encodeWithCoder(coder);
}

bool NQStructureDataTypeItemBCAttributeInfo::initWithCoder(NQKeyedUnarchiver& coder) {
    _bcAttribute = coder.decodeObjectOfClass<NQBusinessComponentAttribute>(bcAttributeKey);
    return _bcAttribute && NQStructureDataTypeItemInfo::initWithCoder(coder);
}
