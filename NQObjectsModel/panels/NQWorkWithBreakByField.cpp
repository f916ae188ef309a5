/*
 * Decodes the base first, because that fills the name tested afterwards.
 */
#include "NQObjectsModel/panels/NQWorkWithBreakByField.h"

bool NQWorkWithBreakByField::initWithCoder(NQKeyedUnarchiver& coder) {
    return NQNamedFieldDescriptor::initWithCoder(coder) && name();
}
