#pragma once

#include <memory>

class NQModel;

// What every model object answers: the loaded model it belongs to.
class NQModelObject {
public:
    virtual ~NQModelObject() = default;

    // The owning model, or none.
    virtual std::shared_ptr<NQModel> nqModel() const = 0;
};
