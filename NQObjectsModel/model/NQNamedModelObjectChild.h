#pragma once

#include "NQObjectsModel/model/NQModelObject.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"
#include "NQObjectsModel/model/NQModelObjectParentLink.h"
#include "NQObjectsModel/model/NQNamedElement.h"

// A named model object, held by its parent and holding it weakly.
class NQNamedModelObjectChild : public NQNamedElement,
                                public NQModelObjectChildInternal,
                                public NQModelObject {
public:
    NQ_OBJECT_CLASS(NQNamedModelObjectChild)

    explicit NQNamedModelObjectChild(std::optional<std::string> name = std::nullopt);

    void assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) override;
    std::shared_ptr<NQModelObject> parentModelObject() const override;
    std::shared_ptr<NQModel> nqModel() const override;

    // The base's fields, then the parent link as a conditional object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQModelObjectParentLink _parentModelObject;
};
