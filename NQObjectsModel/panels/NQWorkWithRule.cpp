/*
 * Gives a plain rule an empty archive form that decodes without reading anything, and a rule type
 * that raises.
 */
#include "NQObjectsModel/panels/NQWorkWithRule.h"

#include "NQFoundation/core/NQException.h"

uint8_t NQWorkWithRule::ruleType() const {
    throw NQException::mustOverride("-[NQWorkWithRule ruleType]");
}

void NQWorkWithRule::encodeWithCoder(NQKeyedArchiver&) const {}

bool NQWorkWithRule::initWithCoder(NQKeyedUnarchiver&) {
    return true;
}
