#include "NQObjectsModel/model/NQModel.h"

#include "NQObjectsModel/model/NQKBObjectsModel.h"

#include <mutex>

namespace {
struct CurrentModelSlot {
    std::mutex mutex;
    std::shared_ptr<NQModel> model;
};

CurrentModelSlot& currentModelSlot() {
    static CurrentModelSlot slot;
    return slot;
}
} // namespace

std::shared_ptr<NQModel> NQModel::create(std::shared_ptr<NQKBObjectsModel> applicationModel) {
    auto model = std::make_shared<NQModel>(ConstructionKey(), std::move(applicationModel));
    if (model->_appModel) {
        model->_appModel->assignParentModelObject(model);
    }
    return model;
}

NQModel::NQModel(ConstructionKey, std::shared_ptr<NQKBObjectsModel> applicationModel)
    : _appModel(std::move(applicationModel)) {}

std::shared_ptr<NQModel> NQModel::nqModel() const {
    return std::const_pointer_cast<NQModel>(sharedAs<NQModel>());
}

std::shared_ptr<NQModel> NQModel::currentModel() {
    CurrentModelSlot& slot = currentModelSlot();
    std::scoped_lock lock(slot.mutex);
    return slot.model;
}

void NQModel::setCurrentModel(std::shared_ptr<NQModel> model) {
    CurrentModelSlot& slot = currentModelSlot();
    {
        std::scoped_lock lock(slot.mutex);
        slot.model.swap(model);
    }
    // The previous model is released here, outside the lock: its destruction
    // may read the current model.
}
