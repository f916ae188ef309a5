#pragma once

#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"
#include "NQObjectsModel/panels/NQNamedFieldDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>

class NQWorkWithDataElement;

// One field that a panel's data provider returns: a knowledge-base attribute
// or a panel variable. Its parent is the data provider or sub-level that
// lists it. This class raises for what only its subclasses can answer.
class NQWorkWithDataElement
    : public NQNamedFieldDescriptor<NQWorkWithDataElement, NQDescriptionModelObjectChild> {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataElement)

    explicit NQWorkWithDataElement(std::optional<std::string> name = std::nullopt,
                                   std::optional<std::string> description = std::nullopt);

    // The kind of element: 0 attribute, 1 variable.
    virtual uint8_t type() const;
};
