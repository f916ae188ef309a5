#include "NQObjectsModel/actions/NQActionForInLoopDescriptor.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/actions/NQExpression.h"
#include "NQObjectsModel/datatypes/NQEntityDataFieldDescriptor.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"

NQ_REGISTER_CODING_CLASS(NQActionForInLoopDescriptor)

namespace {

constexpr std::string_view variableKey = "var.nq";
constexpr std::string_view collectionKey = "col.nq";
constexpr std::string_view blockKey = "blk.nq";

} // namespace

NQActionForInLoopDescriptor::NQActionForInLoopDescriptor(
    std::shared_ptr<NQEntityDataFieldDescriptor> variable, std::shared_ptr<NQExpression> collectionExpression,
    std::shared_ptr<NQActionDescriptor> blockAction, Actions componentActions)
    : NQActionDescriptorBase(nullptr, std::move(componentActions)), _variable(std::move(variable)),
      _collection(std::move(collectionExpression)), _blockAction(std::move(blockAction)) {}

std::string NQActionForInLoopDescriptor::description() const {
    auto block = std::dynamic_pointer_cast<const NQObject>(_blockAction);
    return NQActionDescriptorBase::description() + "\n\tblock: " + (block ? block->description() : "(null)");
}

void NQActionForInLoopDescriptor::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQActionDescriptorBase::encodeWithCoder(coder);
    coder.encodeObject(coder.objectOf(_variable), variableKey);
    coder.encodeObject(coder.objectOf(_collection), collectionKey);
    coder.encodeObject(coder.objectOf(_blockAction), blockKey);
}

bool NQActionForInLoopDescriptor::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQActionDescriptorBase::initWithCoder(coder)) {
        return false;
    }
    // A loop read without a variable is archived without one.
    auto variable = NQDecodeOptionalObject<NQEntityDataFieldDescriptor>(coder, variableKey);
    _collection = coder.decodeObjectOfClass<NQExpression>(collectionKey);
    _blockAction = coder.decodeObjectOfClass<NQActionDescriptor>(blockKey);
    if (!variable || !_collection || !_blockAction) {
        return false;
    }
    _variable = std::move(*variable);
    return true;
}
