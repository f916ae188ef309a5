#pragma once

#include "NQFoundation/enums/NQParameterKind.h"
#include "NQObjectsModel/datatypes/NQParameterDescriptor.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQReadContext;

// One parameter of a procedure: its name and direction. The subclasses say
// what the parameter is (an attribute, a typed variable, a variable of the
// older metadata form); this class raises for what only they can answer.
class NQProcedureParameter : public NQNamedModelObjectChild, public NQParameterDescriptor {
public:
    NQ_OBJECT_CLASS(NQProcedureParameter)

    // The empty object that an archive fills.
    NQProcedureParameter() = default;
    NQProcedureParameter(std::string name, NQParameterKind kind);

    NQParameterKind kind() const { return _kind; }

    // ---- Reading ----

    // A parameter from its metadata entry, read by the registered kind that
    // kindNameFromMetadata() names; the procedure's name is for the messages.
    static NQResult<std::shared_ptr<NQProcedureParameter>>
    parameterFromMetadata(NQReadContext& context, const NQValue& metadata, std::string_view procedureName);
    // "Attribute" when "isa" is true, "Variable" when the entry holds typed
    // information, else "VariableOldMetadataFormat".
    static std::string_view kindNameFromMetadata(const NQValue& metadata);
    // What every kind reads: the direction ("m", in-out by default) and the
    // name (the typed information's, else "n").
    static NQParameterKind parameterKindFromMetadata(const NQValue& metadata);
    static std::optional<std::string> parameterNameFromMetadata(const NQValue& metadata);

    std::string entityDataFieldName() const override { return name().value_or(std::string()); }
    std::string parameterName() const override { return entityDataFieldName(); }
    NQParameterKind parameterKind() const override { return _kind; }
    // Raise: a subclass answers them.
    NQEntityDataFieldType entityDataFieldType() const override;
    std::shared_ptr<NQEntityDataFieldInfo> entityDataFieldInfo() const override;
    std::shared_ptr<NQDomainInfo> entityDataFieldDomainInfo() const override;

    std::string description() const override;

    // The base's fields and "kind.nq"; no object without a name or with a kind outside 0...255.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQParameterKind _kind = NQParameterKind::InOut;
};
