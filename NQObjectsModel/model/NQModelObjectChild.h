#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/model/NQModelObject.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"
#include "NQObjectsModel/model/NQModelObjectParentLink.h"

#include <memory>

// A model object without a name, held by its parent and holding it weakly.
class NQModelObjectChild : public NQObject,
                           public NQCoding,
                           public NQModelObjectChildInternal,
                           public NQModelObject {
public:
    NQ_OBJECT_CLASS(NQModelObjectChild)

    NQModelObjectChild() = default;

    void assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) override;
    std::shared_ptr<NQModelObject> parentModelObject() const override;
    std::shared_ptr<NQModel> nqModel() const override;

    // The parent link under "parentModelObject.nq", as a conditional object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

    // Class-level operations, usable by any class that answers NQModelObject itself.

    // The parent's model; else, for an object without a parent or whose chain
    // ends without a model, the fallback model.
    static std::shared_ptr<NQModel> nqModelFromModelObjectChild(const NQModelObjectChildInternal& child);
    // The model when given, else the fallback model for the object.
    static std::shared_ptr<NQModel> nqModelFromModelObject(std::shared_ptr<NQModel> model,
                                                           const NQModelObject* modelObject);
    // The process's current model; the object is not consulted.
    static std::shared_ptr<NQModel> fallbackNQModelForModelObject(const NQModelObject* modelObject);
    static bool
    parentModelObjectShouldConformToNSCodingFromModelObjectChild(const NQModelObjectChildInternal& child);

private:
    NQModelObjectParentLink _parentModelObject;
};
