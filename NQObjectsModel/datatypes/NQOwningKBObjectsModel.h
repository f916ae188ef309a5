#pragma once

#include <memory>
#include <string_view>

class NQAttributeInfo;
class NQKBObjectsModel;
class NQModel;
class NQModelObjectChildInternal;

// The knowledge-base container above a model object (walking its parent
// links), or none when it is in no container: the model the object was
// loaded into, whichever model is current.
std::shared_ptr<NQKBObjectsModel> NQOwningKBObjectsModel(const NQModelObjectChildInternal& object);

// The attribute of that name in the container above the object; for an
// object in none, in the application model of the object's model. The
// container comes first: while a model loads, the object's model is not yet
// the one its attributes are read into.
std::shared_ptr<NQAttributeInfo> NQAttributeInfoAboveObject(const NQModelObjectChildInternal& object,
                                                            const std::shared_ptr<NQModel>& model,
                                                            std::string_view name);
