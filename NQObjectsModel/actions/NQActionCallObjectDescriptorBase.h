#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptor.h"
#include "NQObjectsModel/actions/NQActionDescriptorBase.h"

#include <string>

// A call of an object by name; the kinds say which kind of object.
class NQActionCallObjectDescriptorBase : public NQActionDescriptorBase,
                                         public virtual NQActionCallObjectDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionCallObjectDescriptorBase)

    NQActionType actionType() const override { return NQActionType::CallObject; }
    const std::string& actionCallObjectName() const override { return _callObjectName; }

    std::string description() const override;

    // "callObjectName.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    NQActionCallObjectDescriptorBase() = default;
    NQActionCallObjectDescriptorBase(std::string callObjectName,
                                     std::shared_ptr<NQActionParametersDescriptor> parameters,
                                     Actions componentActions);

private:
    std::string _callObjectName;
};
