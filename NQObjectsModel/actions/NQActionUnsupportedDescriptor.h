#pragma once

#include "NQObjectsModel/actions/NQActionDescriptorBase.h"

// An action the metadata holds in a form the library does not read.
class NQActionUnsupportedDescriptor : public NQActionDescriptorBase {
public:
    NQ_OBJECT_CLASS(NQActionUnsupportedDescriptor)

    NQActionUnsupportedDescriptor() = default;

    NQActionType actionType() const override { return NQActionType::Unsupported; }
};
