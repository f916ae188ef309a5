#pragma once

#include "NQObjectsModel/datatypes/NQBusinessComponentLevel.h"

#include <memory>

// The top level of a business component, which holds the component weakly.
class NQBusinessComponentRootLevel : public NQBusinessComponentLevel {
public:
    using NQBusinessComponentLevel::NQBusinessComponentLevel;
    NQ_OBJECT_CLASS(NQBusinessComponentRootLevel)

    void setBusinessComponent(const std::shared_ptr<NQBusinessComponentModel>& businessComponent);

    // The base's fields and the business component as a conditional "bc.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    std::shared_ptr<NQBusinessComponentModel> ownBusinessComponent() const override {
        return _businessComponent.lock();
    }

private:
    std::weak_ptr<NQBusinessComponentModel> _businessComponent;
};
