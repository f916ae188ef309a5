/*
 * Builds the default description from the virtual className, in angle brackets.
 */
#include "NQFoundation/core/NQObject.h"

NQObject::~NQObject() = default;

std::string NQObject::description() const {
    std::string text = "<";
    text.append(className());
    text.push_back('>');
    return text;
}
