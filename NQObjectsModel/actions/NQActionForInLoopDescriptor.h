#pragma once

#include "NQObjectsModel/actions/NQActionDescriptorBase.h"
#include "NQObjectsModel/actions/NQActionForInDescriptor.h"

#include <memory>

// A loop over the items of a collection. Its body has no parent link: the
// body and what it holds belong to no event.
class NQActionForInLoopDescriptor : public NQActionDescriptorBase, public virtual NQActionForInDescriptor {
public:
    NQ_OBJECT_CLASS(NQActionForInLoopDescriptor)

    NQActionForInLoopDescriptor() = default;
    NQActionForInLoopDescriptor(std::shared_ptr<NQEntityDataFieldDescriptor> variable,
                                std::shared_ptr<NQExpression> collectionExpression,
                                std::shared_ptr<NQActionDescriptor> blockAction, Actions componentActions);

    NQActionType actionType() const override { return NQActionType::ForInLoop; }
    std::shared_ptr<NQEntityDataFieldDescriptor> actionForInVariableDescriptor() const override {
        return _variable;
    }
    std::shared_ptr<NQExpression> actionForInCollectionExpression() const override { return _collection; }
    std::shared_ptr<NQActionDescriptor> actionForInBlockActionDescriptor() const override {
        return _blockAction;
    }

    std::string description() const override;

    // "var.nq" (none for a loop without a variable), "col.nq", "blk.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQEntityDataFieldDescriptor> _variable;
    std::shared_ptr<NQExpression> _collection;
    std::shared_ptr<NQActionDescriptor> _blockAction;
};
