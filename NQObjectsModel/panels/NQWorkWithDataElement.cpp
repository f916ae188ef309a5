/*
 * Passes the name and description to its base, and raises from type(), which each concrete kind of
 * element must override.
 */
#include "NQObjectsModel/panels/NQWorkWithDataElement.h"

NQWorkWithDataElement::NQWorkWithDataElement(std::optional<std::string> name,
                                             std::optional<std::string> description)
    : NQNamedFieldDescriptor(std::move(name), std::move(description)) {}

uint8_t NQWorkWithDataElement::type() const {
    throw NQException::mustOverride(fullName("type"));
}
