#pragma once

#include "NQObjectsModel/actions/NQActionDescriptorBase.h"

// A block: its component actions, run in order.
class NQActionCompositeDescriptor : public NQActionDescriptorBase {
public:
    NQ_OBJECT_CLASS(NQActionCompositeDescriptor)

    NQActionCompositeDescriptor() = default;
    explicit NQActionCompositeDescriptor(Actions componentActions)
        : NQActionDescriptorBase(nullptr, std::move(componentActions)) {}

    NQActionType actionType() const override { return NQActionType::Composite; }
};
