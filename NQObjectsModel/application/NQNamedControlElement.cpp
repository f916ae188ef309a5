/*
 * Gets the control name through a dynamic cast, which gives null for a null element as well.
 */
#include "NQObjectsModel/application/NQNamedControlElement.h"

#include "NQFoundation/core/NQObject.h"

std::optional<std::string> NQNamedControlElement::controlNameOfElement(const NQObject* element) {
    const auto* named = dynamic_cast<const NQNamedControlElement*>(element);
    if (!named) {
        return std::nullopt;
    }
    return named->controlName();
}
