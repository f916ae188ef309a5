#pragma once

#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQMultilineActionDescriptor.h"
#include "NQObjectsModel/actions/NQMultilineActionProperties.h"

#include <memory>

// A loop over the lines of a grid, as the host reads it.
class NQActionForEachLineDescriptorProtocol : public virtual NQMultilineActionDescriptor {
public:
    // The body run for each line.
    virtual std::shared_ptr<NQActionDescriptor> actionForEachLineBlockActionDescriptor() const = 0;
};

// A loop over the lines of a grid. Its body has no parent link: the body and
// what it holds belong to no event.
class NQActionForEachLineDescriptor : public NQActionDescriptorBase,
                                      public virtual NQActionForEachLineDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQActionForEachLineDescriptor)

    NQActionForEachLineDescriptor() = default;
    NQActionForEachLineDescriptor(std::shared_ptr<NQActionDescriptor> blockAction,
                                  std::shared_ptr<NQMultilineActionProperties> multilineProperties,
                                  Actions componentActions);

    NQActionType actionType() const override { return NQActionType::ForEachLineLoop; }
    std::shared_ptr<NQActionDescriptor> actionForEachLineBlockActionDescriptor() const override {
        return _blockAction;
    }
    const std::shared_ptr<NQMultilineActionProperties>& multilineProperties() const {
        return _multilineProperties;
    }

    // Always multiline; without properties, over all lines of no named grid.
    bool isActionMultiline() const override { return true; }
    NQMultilineActionIterationType actionMultilineIterationType() const override {
        return NQMultilineActionProperties::iterationTypeOf(_multilineProperties);
    }
    std::optional<std::string> actionMultilineGridControlName() const override {
        return NQMultilineActionProperties::gridControlNameOf(_multilineProperties);
    }

    std::string description() const override;

    // "blk.nq" (required), "multilineProps.nq" (none for a loop read without
    // an iteration type).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQActionDescriptor> _blockAction;
    std::shared_ptr<NQMultilineActionProperties> _multilineProperties;
};
