#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithDataElement.h"

#include <memory>

// A data element bound to a panel variable, described by the variable's
// typed information, whose name and description it takes.
class NQWorkWithDataElementVariable : public NQVariableBoundField<NQWorkWithDataElement> {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataElementVariable)

    // The empty object that an archive fills.
    NQWorkWithDataElementVariable() = default;
    // The typed information must not be none; use make(), which also makes
    // the element the information's parent.
    explicit NQWorkWithDataElementVariable(const std::shared_ptr<NQTypedObjectInfo>& typedObjectInfo);
    static std::shared_ptr<NQWorkWithDataElementVariable>
    make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo);

    uint8_t type() const override { return 1; }
};
