/*
 * Holds three small codes saying how far an element may extend, and keeps bounds and direction
 * zero together on both ways in: the constructor evens out a mismatched pair, so bounds 2 with
 * direction 0 is stored as 0 and 0, while decoding turns such a pair down.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementExpandableBoundsHelper.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/panels/NQLayoutCodeCoding.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementExpandableBoundsHelper)

NQWorkWithLayoutElementExpandableBoundsHelper::NQWorkWithLayoutElementExpandableBoundsHelper(
    uint8_t expandableBounds, uint8_t expandDirection, uint8_t expandLimit)
    : _expandableBounds(expandDirection == 0 ? 0 : expandableBounds),
      _expandDirection(expandableBounds == 0 ? 0 : expandDirection), _expandLimit(expandLimit) {}

// Static so that an element without a record can be asked too: a null pointer gives the same code
// a default-constructed record holds.
uint8_t NQWorkWithLayoutElementExpandableBoundsHelper::expandableBounds(
    const std::shared_ptr<const NQWorkWithLayoutElementExpandableBoundsHelper>& helper) {
    return helper ? helper->expandableBounds() : defaultExpandableBounds;
}

uint8_t NQWorkWithLayoutElementExpandableBoundsHelper::expandDirection(
    const std::shared_ptr<const NQWorkWithLayoutElementExpandableBoundsHelper>& helper) {
    return helper ? helper->expandDirection() : defaultExpandDirection;
}

uint8_t NQWorkWithLayoutElementExpandableBoundsHelper::expandLimit(
    const std::shared_ptr<const NQWorkWithLayoutElementExpandableBoundsHelper>& helper) {
    return helper ? helper->expandLimit() : defaultExpandLimit;
}

void NQWorkWithLayoutElementExpandableBoundsHelper::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeInt32(_expandableBounds, "expandableBounds");
    coder.encodeInt32(_expandDirection, "expandDirections");
    coder.encodeInt32(_expandLimit, "expandLimit");
}

bool NQWorkWithLayoutElementExpandableBoundsHelper::initWithCoder(NQKeyedUnarchiver& coder) {
    // The chain stops at the first code that fails, and the pair test comes last because it reads
    // the members the earlier calls fill. A record that returns false may already hold some
    // decoded codes.
    return NQDecodeLayoutCode(coder, "expandableBounds", _expandableBounds) &&
           NQDecodeLayoutCode(coder, "expandDirections", _expandDirection) &&
           NQDecodeLayoutCode(coder, "expandLimit", _expandLimit) &&
           (_expandableBounds == 0) == (_expandDirection == 0);
}
