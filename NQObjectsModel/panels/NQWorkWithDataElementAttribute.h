#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldAttributeDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithDataElement.h"

// A data element bound to the knowledge-base attribute of its name; it may
// be part of its data provider's key.
class NQWorkWithDataElementAttribute : public NQWorkWithDataElement,
                                       public NQEntityDataFieldAttributeDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataElementAttribute)

    explicit NQWorkWithDataElementAttribute(std::optional<std::string> name = std::nullopt,
                                            std::optional<std::string> description = std::nullopt,
                                            bool isKey = false);

    bool isKey() const { return _isKey; }

    uint8_t type() const override { return 0; }
    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Attribute; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    // The attribute of that name in the container the element's panel is in;
    // for an element in none, in the application model of its model.
    std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const override;

    // The base's fields and "isKey.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    bool _isKey = false;
};
