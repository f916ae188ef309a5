#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One field that a panel's data provider returns: a knowledge-base attribute
// or a panel variable. Its parent is the data provider or sub-level that
// lists it. This class raises for what only its subclasses can answer.
class NQWorkWithDataElement : public NQDescriptionModelObjectChild,
                              public virtual NQEntityDataFieldDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataElement)

    explicit NQWorkWithDataElement(std::optional<std::string> name = std::nullopt,
                                   std::optional<std::string> description = std::nullopt);

    // The kind of element: 0 attribute, 1 variable.
    virtual uint8_t type() const;

    std::string entityDataFieldName() const override { return name().value_or(std::string()); }
    NQEntityDataFieldType entityDataFieldType() const override;
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    // The nearest domain of the field information's based-on chain.
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override;
};
