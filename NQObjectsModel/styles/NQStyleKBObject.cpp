#include "NQObjectsModel/styles/NQStyleKBObject.h"

NQStyleKBObject::NQStyleKBObject(std::string name) : NQNamedModelObjectChild(std::move(name)) {}

bool NQStyleKBObject::initWithCoder(NQKeyedUnarchiver& coder) {
    return NQNamedModelObjectChild::initWithCoder(coder) && name().has_value();
}
