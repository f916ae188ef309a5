/*
 * Joins a named element to its parent: the name and its archiving come from NQNamedElement, while
 * one link member stores, returns and archives the parent.
 */
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

NQ_REGISTER_CODING_CLASS(NQNamedModelObjectChild)

NQNamedModelObjectChild::NQNamedModelObjectChild(std::optional<std::string> name)
    : NQNamedElement(std::move(name)) {}

void NQNamedModelObjectChild::assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) {
    _parentModelObject.assign(parent);
}

std::shared_ptr<NQModelObject> NQNamedModelObjectChild::parentModelObject() const {
    return _parentModelObject.get();
}

std::shared_ptr<NQModel> NQNamedModelObjectChild::nqModel() const {
    return NQModelObjectChild::nqModelFromModelObjectChild(*this);
}

void NQNamedModelObjectChild::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    _parentModelObject.encode(coder, *this);
}

// The link is decoded before the base, and only the base's result is returned, so a false answer
// can leave the link already decoded.
bool NQNamedModelObjectChild::initWithCoder(NQKeyedUnarchiver& coder) {
    _parentModelObject.decode(coder, *this);
    return NQNamedElement::initWithCoder(coder);
}
