#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <vector>

class NQApplication;
class NQModelLoadOperationContext;
class NQOperation;

// What another framework of the host adds to every model load: operations of
// its own (run after the application load, before the finish step), model
// objects it hands to the new model (a dictionary, absent for none), and its
// share of the cache.
class NQModelManagerExtension {
public:
    virtual ~NQModelManagerExtension() = default;

    // Once per queued load, before the queue starts it; may be empty.
    virtual std::vector<std::shared_ptr<NQOperation>>
    extensionModelLoadOperationsForContext(const std::shared_ptr<NQModelLoadOperationContext>& context) = 0;
    // In the finish step, before the delegates are told (the cache is written
    // after them), also when the load failed.
    virtual NQResult<NQValue>
    onModelLoadOperationsDidFinishForContext(const std::shared_ptr<NQModelLoadOperationContext>& context) = 0;
    // When a model is built from the cache; an error makes the manager load the application instead.
    virtual NQResult<NQValue>
    loadExtensionModelObjectsFromCacheForApplication(const std::shared_ptr<NQApplication>& application) = 0;
    // When the cache of an embedded application is reset.
    virtual void clearCachedExtensionModelObjectsForApplication(const std::shared_ptr<NQApplication>& application) = 0;
};
