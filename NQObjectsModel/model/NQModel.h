#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/model/NQModelObject.h"

#include <memory>

class NQKBObjectsModel;

// One loaded application. The class keeps the process-wide current model,
// which every class-level lookup of the library reads.
class NQModel : public NQObject, public NQModelObject {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQModel)

    // The new model adopts the application model: it becomes its parent.
    static std::shared_ptr<NQModel> create(std::shared_ptr<NQKBObjectsModel> applicationModel);
    NQModel(ConstructionKey, std::shared_ptr<NQKBObjectsModel> applicationModel);

    // Held as its knowledge-base container base class.
    const std::shared_ptr<NQKBObjectsModel>& appModel() const { return _appModel; }

    // The model itself.
    std::shared_ptr<NQModel> nqModel() const override;

    // The current model, or none until one is set.
    static std::shared_ptr<NQModel> currentModel();
    // Makes the model current (none clears it). Safe from any thread.
    static void setCurrentModel(std::shared_ptr<NQModel> model);

private:
    std::shared_ptr<NQKBObjectsModel> _appModel;
};
