#pragma once

#include "NQFoundation/core/NQValue.h"

#include <functional>

class NQModel;

// The operations other frameworks of the host add to every model: each
// initialisation hook receives the model objects that the load or the cache
// produced and answers whether the model may be used; clearImageCache drops
// the host's image cache of the model. An empty function is a hook the host
// does not provide, and is then not called.
struct NQModelInternalOptionals {
    using InitializeHook = std::function<bool(NQModel& model, const NQValue& modelObjects)>;

    InitializeHook initializeNQCoreDataCacheWithModelObjects;
    InitializeHook initializeNQDataLayerWithModelObjects;
    InitializeHook initializeNQModelUpdatesWithModelObjects;
    InitializeHook initializeNQActionsManagerWithModelObjects;
    std::function<void(NQModel& model)> clearImageCache;
};
