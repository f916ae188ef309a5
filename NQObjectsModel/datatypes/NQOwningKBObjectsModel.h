#pragma once

#include <memory>

class NQKBObjectsModel;
class NQModelObjectChildInternal;

// The knowledge-base container above a model object (walking its parent
// links), or none when it is in no container: the model the object was
// loaded into, whichever model is current.
std::shared_ptr<NQKBObjectsModel> NQOwningKBObjectsModel(const NQModelObjectChildInternal& object);
