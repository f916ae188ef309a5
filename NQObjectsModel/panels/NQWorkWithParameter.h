#pragma once

#include "NQFoundation/enums/NQParameterKind.h"
#include "NQObjectsModel/datatypes/NQParameterDescriptor.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"
#include "NQObjectsModel/panels/NQNamedFieldDescriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQWorkWithParameter;

// One parameter of a panel, section or data provider: the attribute or
// variable it is bound to (its name), its own name, its direction and whether
// it accepts a null value. This class raises for what only its subclasses can
// answer.
class NQWorkWithParameter : public NQNamedFieldDescriptor<NQWorkWithParameter, NQNamedModelObjectChild>,
                            public NQParameterDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithParameter)

    explicit NQWorkWithParameter(std::optional<std::string> name = std::nullopt,
                                 std::optional<std::string> paramName = std::nullopt,
                                 NQParameterKind kind = NQParameterKind::InOut, bool nullValue = false);

    const std::optional<std::string>& paramName() const { return _paramName; }
    NQParameterKind kind() const { return _kind; }
    bool nullValue() const { return _nullValue; }
    // The kind of binding: 0 attribute, 1 variable.
    virtual uint8_t type() const;

    std::string parameterName() const override { return _paramName.value_or(std::string()); }
    NQParameterKind parameterKind() const override { return _kind; }

    std::string description() const override;

    // The base's fields, "nullValue.nq", "paramName.nq" and "paramKind.nq"; no object without a name.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::optional<std::string> _paramName;
    NQParameterKind _kind = NQParameterKind::InOut;
    bool _nullValue = false;
};
