/*
 * Joins a described element to the tree of model objects. Assigning, finding, encoding and
 * decoding the parent all go through one link member, while the name and description are left to
 * the base. The model is not stored here but looked up from this object on each request.
 */
#include "NQObjectsModel/model/NQDescriptionModelObjectChild.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

NQ_REGISTER_CODING_CLASS(NQDescriptionModelObjectChild)

NQDescriptionModelObjectChild::NQDescriptionModelObjectChild(std::optional<std::string> name,
                                                             std::optional<std::string> description)
    : NQDescriptionElement(std::move(name), std::move(description)) {}

void NQDescriptionModelObjectChild::assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) {
    _parentModelObject.assign(parent);
}

std::shared_ptr<NQModelObject> NQDescriptionModelObjectChild::parentModelObject() const {
    return _parentModelObject.get();
}

std::shared_ptr<NQModel> NQDescriptionModelObjectChild::nqModel() const {
    return NQModelObjectChild::nqModelFromModelObjectChild(*this);
}

void NQDescriptionModelObjectChild::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQDescriptionElement::encodeWithCoder(coder);
    _parentModelObject.encode(coder, *this);
}

bool NQDescriptionModelObjectChild::initWithCoder(NQKeyedUnarchiver& coder) {
    // The link is decoded ahead of the base's fields, so it has been handled even when the base
    // refuses; the answer is the base's alone.
    _parentModelObject.decode(coder, *this);
    return NQDescriptionElement::initWithCoder(coder);
}
