/*
 * Archives and restores the one field that the kinds of parameter share; a subclass's coder
 * methods call these first and then handle their own keys.
 */
#include "NQObjectsModel/actions/NQActionParameter.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

void NQActionParameter::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_calledTargetParameterName, kActionParameterCalledTargetParameterNameKey);
}

bool NQActionParameter::initWithCoder(NQKeyedUnarchiver& coder) {
    _calledTargetParameterName = coder.decodeString(kActionParameterCalledTargetParameterNameKey);
    return true;
}
