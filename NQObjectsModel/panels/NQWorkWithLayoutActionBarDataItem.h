#pragma once

#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItemWithBaseUIAction.h"

class NQWorkWithLayoutElementData;

// An action-bar item that shows one of the panel's data fields in the bar.
class NQWorkWithLayoutActionBarDataItem : public NQWorkWithLayoutActionBarItemWithBaseUIAction,
                                          public NQLayoutActionBarDataItem {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBarDataItem)

    // The empty item an archive fills.
    NQWorkWithLayoutActionBarDataItem() = default;
    NQWorkWithLayoutActionBarDataItem(std::shared_ptr<NQWorkWithLayoutElementData> dataElement,
                                      std::string controlName,
                                      std::shared_ptr<NQActionBarUIPositionDescriptor> position, Look look);

    const std::shared_ptr<NQWorkWithLayoutElementData>& dataElement() const { return _dataElement; }

    NQLayoutActionBarItemType layoutActionBarItemType() const override {
        return NQLayoutActionBarItemType::Data;
    }

    std::string description() const override;

    // After the base's keys: "dataElement.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQWorkWithLayoutElementData> _dataElement;
};
