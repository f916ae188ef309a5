/*
 * Holds a named call of a business component with its mode, batch flag and optional variable. The
 * base class takes the name, parameters and component actions, and virtual inheritance keeps one
 * action interface beneath both parents.
 */
#pragma once

#include "NQObjectsModel/actions/NQActionBusinessComponentDescriptor.h"
#include "NQObjectsModel/actions/NQActionCallObjectDescriptorBase.h"

#include <cstdint>
#include <memory>

// A call of a business component, in a work-with mode.
class NQActionCallBusinessComponentDescriptor : public NQActionCallObjectDescriptorBase,
                                                public virtual NQActionBusinessComponentDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionCallBusinessComponentDescriptor)

    // View (1), not batched, no variable.
    NQActionCallBusinessComponentDescriptor() = default;
    // The mode is kept as given, with no check: passing 4 makes actionCallMode return 4, which is
    // Update. The defaults repeat the field initialisers below, so keep the two in step.
    NQActionCallBusinessComponentDescriptor(
        std::string callObjectName, std::shared_ptr<NQActionParametersDescriptor> parameters,
        Actions componentActions, uint8_t callMode = 1, bool callBatch = false,
        std::shared_ptr<NQEntityDataFieldDescriptor> bcVariable = nullptr);

    NQActionCallObjectType actionCallObjectType() const override {
        return NQActionCallObjectType::BusinessComponent;
    }
    uint8_t actionCallMode() const override { return _callMode; }
    bool actionBCCallBatch() const override { return _callBatch; }
    // Constant for this class: no field backs it and it is not archived.
    uint8_t actionBCApplyToType() const override { return 0; }
    std::shared_ptr<NQEntityDataFieldDescriptor> actionBCVariable() const override { return _bcVariable; }

    // "callMode.nq", "callBatch.nq", "bcVariable.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint8_t _callMode = 1;
    bool _callBatch = false;
    std::shared_ptr<NQEntityDataFieldDescriptor> _bcVariable;
};
