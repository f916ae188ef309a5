#pragma once

#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItemWithUIAction.h"

class NQWorkWithLayoutActionBar;

// An action-bar item that opens an action group, a nested action bar shown as a menu.
class NQWorkWithLayoutActionBarGroupItem : public NQWorkWithLayoutActionBarItemWithUIAction,
                                           public NQLayoutActionBarGroupItem {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBarGroupItem)

    // The empty item an archive fills.
    NQWorkWithLayoutActionBarGroupItem() = default;
    NQWorkWithLayoutActionBarGroupItem(std::shared_ptr<NQWorkWithLayoutActionBar> actionGroup,
                                       std::string controlName,
                                       std::shared_ptr<NQActionBarUIPositionDescriptor> position,
                                       CaptionAndImages captionAndImages, Look look);

    const std::shared_ptr<NQWorkWithLayoutActionBar>& actionGroup() const { return _actionGroup; }

    NQLayoutActionBarItemType layoutActionBarItemType() const override {
        return NQLayoutActionBarItemType::Group;
    }
    std::shared_ptr<NQLayoutActionBar> layoutActionBarGroup() const override;

    std::string description() const override;

    // After the base's keys: "actionGroupDesc.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQWorkWithLayoutActionBar> _actionGroup;
};
