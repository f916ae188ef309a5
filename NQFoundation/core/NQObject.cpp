#include "NQFoundation/core/NQObject.h"

NQObject::~NQObject() = default;

std::string NQObject::description() const {
    return "<" + std::string(className()) + ">";
}
