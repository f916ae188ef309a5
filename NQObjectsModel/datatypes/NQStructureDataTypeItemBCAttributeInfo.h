#pragma once

#include "NQObjectsModel/datatypes/NQStructureDataTypeItemInfo.h"

#include <memory>

class NQBusinessComponentAttribute;

// The item that stands for an attribute of a business-component level in a
// structured data type made from a business component: named after the
// attribute, of its data type, with no properties of its own; every typed
// question goes to the attribute through entityDataFieldInfo.
class NQStructureDataTypeItemBCAttributeInfo : public NQStructureDataTypeItemInfo {
public:
    NQ_OBJECT_CLASS(NQStructureDataTypeItemBCAttributeInfo)

    // The empty object that an archive fills.
    NQStructureDataTypeItemBCAttributeInfo() = default;
    explicit NQStructureDataTypeItemBCAttributeInfo(
        std::shared_ptr<NQBusinessComponentAttribute> bcAttribute);

    const std::shared_ptr<NQBusinessComponentAttribute>& bcAttribute() const { return _bcAttribute; }

    // The attribute's own typed information.
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;

    // "bcAttribute.nq" (required), then the item's fields.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQBusinessComponentAttribute> _bcAttribute;
};
