#pragma once

#include "NQObjectsModel/panels/NQVariableBoundField.h"
#include "NQObjectsModel/panels/NQWorkWithParameter.h"

#include <memory>

// A parameter bound to a panel variable, described by the variable's typed
// information, whose name it takes.
class NQWorkWithParameterVariable : public NQVariableBoundField<NQWorkWithParameter> {
public:
    NQ_OBJECT_CLASS(NQWorkWithParameterVariable)

    using NQVariableBoundField::NQVariableBoundField;
    // The typed information must not be none; the parameter becomes the information's parent.
    static std::shared_ptr<NQWorkWithParameterVariable>
    make(std::shared_ptr<NQTypedObjectInfo> typedObjectInfo, std::optional<std::string> paramName,
         NQParameterKind kind, bool nullValue);

    uint8_t type() const override { return 1; }
};
