#include "NQObjectsModel/datatypes/NQOwningKBObjectsModel.h"

#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/model/NQKBObjectsModel.h"
#include "NQObjectsModel/model/NQModel.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"

#include <cstddef>

namespace {
// Parent links restored from a cache file may loop; no real model is this deep.
constexpr std::size_t maximumParentDepth = 256;
} // namespace

std::shared_ptr<NQKBObjectsModel> NQOwningKBObjectsModel(const NQModelObjectChildInternal& object) {
    std::shared_ptr<NQModelObject> parent = object.parentModelObject();
    for (std::size_t depth = 0; parent && depth < maximumParentDepth; ++depth) {
        if (auto container = std::dynamic_pointer_cast<NQKBObjectsModel>(parent)) {
            return container;
        }
        auto child = std::dynamic_pointer_cast<NQModelObjectChildInternal>(parent);
        parent = child ? child->parentModelObject() : nullptr;
    }
    return nullptr;
}

std::shared_ptr<NQAttributeInfo> NQAttributeInfoAboveObject(const NQModelObjectChildInternal& object,
                                                            const std::shared_ptr<NQModel>& model,
                                                            std::string_view name) {
    std::shared_ptr<NQKBObjectsModel> container = NQOwningKBObjectsModel(object);
    if (!container) {
        container = model ? model->appModel() : nullptr;
    }
    return container ? container->attributeInfoForName(name) : nullptr;
}
