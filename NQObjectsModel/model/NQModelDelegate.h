#pragma once

#include "NQFoundation/core/NQError.h"

#include <memory>

class NQModel;

// Told about a model's update checks and updates, on the main thread. Every
// operation is optional: the defaults do nothing.
class NQModelDelegate {
public:
    virtual ~NQModelDelegate() = default;

    virtual void modelWillUpdate(const std::shared_ptr<NQModel>& /*model*/) {}
    virtual void modelUpdated(const std::shared_ptr<NQModel>& /*model*/) {}
    virtual void modelDidFailUpdatingWithError(const std::shared_ptr<NQModel>& /*model*/, const NQError& /*error*/) {}
    virtual void modelVersionStateUpdated(const std::shared_ptr<NQModel>& /*model*/) {}
};
