#pragma once

#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldAttributeDescriptor.h"
#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"

#include <memory>
#include <type_traits>

// A field of the family Base bound to the knowledge-base attribute of its
// name, stored by name and looked up on every call: for a field that is a
// model object, in the container its panel is in (else in the application
// model of its model); for any other field, in the current model.
template <class Base> class NQAttributeBoundField : public Base, public NQEntityDataFieldAttributeDescriptor {
public:
    using Base::Base;

    NQEntityDataFieldType entityDataFieldType() const override { return NQEntityDataFieldType::Attribute; }
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override {
        return entityDataFieldAttributeInfo();
    }
    std::shared_ptr<NQAttributeInfo> entityDataFieldAttributeInfo() const override {
        if constexpr (std::is_base_of_v<NQModelObjectChildInternal, Base>) {
            return NQAttributeInfoAboveObject(*this, this->nqModel(), this->entityDataFieldName());
        } else {
            return NQAttributeInfo::attributeInfoForName(this->entityDataFieldName());
        }
    }
};
