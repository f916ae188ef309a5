#include "NQObjectsModel/model/NQNamedElement.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

NQ_REGISTER_CODING_CLASS(NQNamedElement)

namespace {
constexpr std::string_view nameKey = "name.nq";
}

std::string NQDescriptionText(const std::optional<std::string>& text) {
    return text.value_or("(null)");
}

NQNamedElement::NQNamedElement(std::optional<std::string> name) : _name(std::move(name)) {}

std::string NQNamedElement::description() const {
    return NQObject::description() + "\n\tname: " + NQDescriptionText(_name);
}

void NQNamedElement::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeString(_name, nameKey);
}

bool NQNamedElement::initWithCoder(NQKeyedUnarchiver& coder) {
    _name = coder.decodeString(nameKey);
    return true;
}
