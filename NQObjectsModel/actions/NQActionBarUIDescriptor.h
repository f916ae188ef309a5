#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQObjectsModel/actions/NQActionBarUIPositionDescriptor.h"

#include <memory>

class NQReadContext;
class NQValue;

// How an element takes its place in the action bar.
class NQActionBarUIDescriptorProtocol {
public:
    virtual ~NQActionBarUIDescriptorProtocol() = default;

    virtual std::shared_ptr<NQActionBarUIPositionDescriptor> actionBarUIPositionDescriptor() const = 0;
};

// The action-bar placement of an event, as its metadata gives it.
class NQActionBarUIDescriptor : public NQObject, public NQCoding, public NQActionBarUIDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionBarUIDescriptor)

    NQActionBarUIDescriptor() = default;
    explicit NQActionBarUIDescriptor(std::shared_ptr<NQActionBarUIPositionDescriptor> position)
        : _barUIPositionDescriptor(std::move(position)) {}

    virtual const std::shared_ptr<NQActionBarUIPositionDescriptor>& barUIPositionDescriptor() const {
        return _barUIPositionDescriptor;
    }
    void setBarUIPositionDescriptor(std::shared_ptr<NQActionBarUIPositionDescriptor> position) {
        _barUIPositionDescriptor = std::move(position);
    }

    std::shared_ptr<NQActionBarUIPositionDescriptor> actionBarUIPositionDescriptor() const override {
        return barUIPositionDescriptor();
    }

    // A position by the priority under "@priority" (a value that is not a
    // text counts as none). Absent metadata gives normal priority; metadata
    // that is not an object (null included) is an error.
    static NQResult<std::shared_ptr<NQActionBarUIDescriptor>>
    actionBarUIDescriptorFromMetadata(NQReadContext& context, const NQValue& metadata);

    // Decoding gives no object without a position.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQActionBarUIPositionDescriptor> _barUIPositionDescriptor;
};
