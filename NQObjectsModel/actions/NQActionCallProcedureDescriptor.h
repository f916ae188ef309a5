#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptorBase.h"
#include "NQObjectsModel/actions/NQMultilineActionDescriptor.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"

#include <memory>

// A call of a procedure, once or for the lines of a grid.
class NQActionCallProcedureDescriptor : public NQActionCallObjectDescriptorBase,
                                        public virtual NQMultilineActionDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionCallProcedureDescriptor)

    NQActionCallProcedureDescriptor() = default;
    NQActionCallProcedureDescriptor(
        std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
        Actions componentActions, std::shared_ptr<NQMultilineActionProperties> multilineProperties = nullptr);

    NQActionCallObjectType actionCallObjectType() const override { return NQActionCallObjectType::Procedure; }
    const std::shared_ptr<NQMultilineActionProperties>& multilineProperties() const {
        return _multilineProperties;
    }

    // Multiline exactly when it has multiline properties.
    bool isActionMultiline() const override { return _multilineProperties != nullptr; }
    NQMultilineActionIterationType actionMultilineIterationType() const override {
        return NQMultilineActionProperties::iterationTypeOf(_multilineProperties);
    }
    std::optional<std::string> actionMultilineGridControlName() const override {
        return NQMultilineActionProperties::gridControlNameOf(_multilineProperties);
    }

    std::string description() const override;

    // "multilineProps.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQMultilineActionProperties> _multilineProperties;
};
