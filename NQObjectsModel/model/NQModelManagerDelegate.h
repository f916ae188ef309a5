#pragma once

#include "NQFoundation/core/NQError.h"

#include <memory>

class NQApplication;
class NQModel;
class NQModelManager;

// Told the outcome of a model load. Both operations are optional: the
// defaults do nothing.
class NQModelManagerDelegate {
public:
    virtual ~NQModelManagerDelegate() = default;

    // modelManager:didLoadModel:
    virtual void modelManagerDidLoadModel(NQModelManager& /*manager*/, const std::shared_ptr<NQModel>& /*model*/) {}
    // modelManager:didFailLoadingApplication:withError:
    virtual void modelManagerDidFailLoadingApplicationWithError(NQModelManager& /*manager*/,
                                                                const std::shared_ptr<NQApplication>& /*application*/,
                                                                const NQError& /*error*/) {}
};
