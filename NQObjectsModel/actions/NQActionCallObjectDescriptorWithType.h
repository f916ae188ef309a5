#pragma once

#include "NQObjectsModel/actions/NQActionCallObjectDescriptorBase.h"

// A call of an object of a kind the model knows only by its code (a menu,
// the kinds 4, 6 and 7, or a kind the reader does not map).
class NQActionCallObjectDescriptorWithType : public NQActionCallObjectDescriptorBase {
public:
    NQ_OBJECT_CLASS(NQActionCallObjectDescriptorWithType)

    NQActionCallObjectDescriptorWithType() = default;
    NQActionCallObjectDescriptorWithType(std::string callObjectName, NQActionCallObjectType callObjectType,
                                         std::shared_ptr<NQActionParametersDescriptor> parameters,
                                         Actions componentActions);

    NQActionCallObjectType actionCallObjectType() const override { return _callObjectType; }

    // "callObjectType.nq": a code of the enumeration (another one is refused).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQActionCallObjectType _callObjectType = NQActionCallObjectType::Unknown;
};
