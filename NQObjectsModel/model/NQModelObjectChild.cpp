#include "NQObjectsModel/model/NQModelObjectChild.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/model/NQModel.h"

#include <algorithm>
#include <cstddef>
#include <vector>

NQ_REGISTER_CODING_CLASS(NQModelObjectChild)

void NQModelObjectChild::assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) {
    _parentModelObject.assign(parent);
}

std::shared_ptr<NQModelObject> NQModelObjectChild::parentModelObject() const {
    return _parentModelObject.get();
}

std::shared_ptr<NQModel> NQModelObjectChild::nqModel() const {
    return nqModelFromModelObjectChild(*this);
}

void NQModelObjectChild::encodeWithCoder(NQKeyedArchiver& coder) const {
    _parentModelObject.encode(coder, *this);
}

bool NQModelObjectChild::initWithCoder(NQKeyedUnarchiver& coder) {
    _parentModelObject.decode(coder, *this);
    return true;
}

std::shared_ptr<NQModel>
NQModelObjectChild::nqModelFromModelObjectChild(const NQModelObjectChildInternal& child) {
    // Parent links restored from a cache file can form a cycle or an absurdly
    // long chain; a child met again on the way up, or one beyond any real
    // model's depth, ends its branch of the walk without a model, so the
    // current model takes over as at the top of a chain.
    constexpr std::size_t maximumDepth = 256;
    thread_local std::vector<const NQModelObjectChildInternal*> walking;
    if (walking.size() >= maximumDepth || std::ranges::find(walking, &child) != walking.end()) {
        return nullptr;
    }
    walking.push_back(&child);
    struct Leave {
        ~Leave() { walking.pop_back(); }
    } leave;

    std::shared_ptr<NQModelObject> parent = child.parentModelObject();
    if (auto model = parent ? parent->nqModel() : nullptr) {
        return model;
    }
    auto* childAsModelObject = dynamic_cast<const NQModelObject*>(&child);
    return fallbackNQModelForModelObject(childAsModelObject ? childAsModelObject : parent.get());
}

std::shared_ptr<NQModel> NQModelObjectChild::nqModelFromModelObject(std::shared_ptr<NQModel> model,
                                                                    const NQModelObject* modelObject) {
    return model ? model : fallbackNQModelForModelObject(modelObject);
}

std::shared_ptr<NQModel>
NQModelObjectChild::fallbackNQModelForModelObject([[maybe_unused]] const NQModelObject* modelObject) {
    return NQModel::currentModel();
}

bool NQModelObjectChild::parentModelObjectShouldConformToNSCodingFromModelObjectChild(
    const NQModelObjectChildInternal& child) {
    return child.parentModelObjectNSCoding().value_or(true);
}
