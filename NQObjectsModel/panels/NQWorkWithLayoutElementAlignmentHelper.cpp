/*
 * Turns an optional alignment record into codes, with 0 standing in for a missing record, and
 * carries both codes through an archive under the same two keys in either direction.
 */
#include "NQObjectsModel/panels/NQWorkWithLayoutElementAlignmentHelper.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/panels/NQLayoutCodeCoding.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithLayoutElementAlignmentHelper)

uint8_t NQWorkWithLayoutElementAlignmentHelper::hAlign(
    const std::shared_ptr<const NQWorkWithLayoutElementAlignmentHelper>& helper) {
    return helper ? helper->hAlign() : 0;
}

uint8_t NQWorkWithLayoutElementAlignmentHelper::vAlign(
    const std::shared_ptr<const NQWorkWithLayoutElementAlignmentHelper>& helper) {
    return helper ? helper->vAlign() : 0;
}

void NQWorkWithLayoutElementAlignmentHelper::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeInt32(_vAlign, "valign.nq");
    coder.encodeInt32(_hAlign, "halign.nq");
}

bool NQWorkWithLayoutElementAlignmentHelper::initWithCoder(NQKeyedUnarchiver& coder) {
    // The && stops at the first code that is refused, so halign.nq is not read once valign.nq has
    // failed.
    return NQDecodeLayoutCode(coder, "valign.nq", _vAlign) && NQDecodeLayoutCode(coder, "halign.nq", _hAlign);
}
