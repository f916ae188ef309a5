/*
 * Adds to a level the link to its parent. The link is weak because the parent owns its children
 * through shared pointers, and a strong link back would keep both alive forever.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentChildLevel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQBusinessComponentChildLevel)

namespace {
constexpr std::string_view parentLevelKey = "parentLevel.nq";
}

void NQBusinessComponentChildLevel::setParentLevel(
    const std::shared_ptr<NQBusinessComponentLevel>& parentLevel) {
    _parentLevel = parentLevel;
}

void NQBusinessComponentChildLevel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQBusinessComponentLevel::encodeWithCoder(coder);
    coder.encodeConditionalObject(_parentLevel.lock(), parentLevelKey);
}

bool NQBusinessComponentChildLevel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQBusinessComponentLevel::initWithCoder(coder)) {
        return false;
    }
    // When the parent is decoded itself, its adoptChildrenAndRelations() sets this link again.
    _parentLevel = coder.decodeWeakObjectOfClass<NQBusinessComponentLevel>(parentLevelKey);
    return true;
}
