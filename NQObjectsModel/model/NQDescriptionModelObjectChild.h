#pragma once

#include "NQObjectsModel/model/NQDescriptionElement.h"
#include "NQObjectsModel/model/NQModelObject.h"
#include "NQObjectsModel/model/NQModelObjectChildInternal.h"
#include "NQObjectsModel/model/NQModelObjectParentLink.h"

// A named model object with a translated description, held by its parent and holding it weakly.
class NQDescriptionModelObjectChild : public NQDescriptionElement,
                                      public NQModelObjectChildInternal,
                                      public NQModelObject {
public:
    NQ_OBJECT_CLASS(NQDescriptionModelObjectChild)

    explicit NQDescriptionModelObjectChild(std::optional<std::string> name = std::nullopt,
                                           std::optional<std::string> description = std::nullopt);

    void assignParentModelObject(const std::shared_ptr<NQModelObject>& parent) override;
    std::shared_ptr<NQModelObject> parentModelObject() const override;
    std::shared_ptr<NQModel> nqModel() const override;

    // The base's fields, then the parent link as a conditional object.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    NQModelObjectParentLink _parentModelObject;
};
