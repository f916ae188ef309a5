/*
 * Ties a root level to the business component that owns it, both in memory and in an archive. The
 * link is locked anew on each use, so its readers must expect null once the component is gone.
 */
#include "NQObjectsModel/datatypes/NQBusinessComponentRootLevel.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"

NQ_REGISTER_CODING_CLASS(NQBusinessComponentRootLevel)

namespace {
constexpr std::string_view businessComponentKey = "bc.nq";
}

void NQBusinessComponentRootLevel::setBusinessComponent(
    const std::shared_ptr<NQBusinessComponentModel>& businessComponent) {
    _businessComponent = businessComponent;
}

void NQBusinessComponentRootLevel::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQBusinessComponentLevel::encodeWithCoder(coder);
    coder.encodeConditionalObject(_businessComponent.lock(), businessComponentKey);
}

bool NQBusinessComponentRootLevel::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQBusinessComponentLevel::initWithCoder(coder)) {
        return false;
    }
    // The decoded link is not checked, so an archive without the component still gives a valid
    // level; only a failure of the base stops decoding.
    _businessComponent = coder.decodeWeakObjectOfClass<NQBusinessComponentModel>(businessComponentKey);
    return true;
}
