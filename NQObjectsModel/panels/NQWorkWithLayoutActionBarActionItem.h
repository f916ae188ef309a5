/*
 * Declares the action-bar item that is bound to an event. It joins the shared item state of its
 * base with the interface for action items, whose answers it draws from the event descriptor. An
 * item is complete either after the full constructor or after initWithCoder has returned true.
 */
#pragma once

#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItemWithUIAction.h"

// Only a shared_ptr to it is held here, so code that calls into the event must include its header.
class NQEventDescriptor;

// An action-bar item that runs one of the panel's events.
class NQWorkWithLayoutActionBarActionItem : public NQWorkWithLayoutActionBarItemWithUIAction,
                                            public NQLayoutActionBarActionItem {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBarActionItem)

    // The empty item an archive fills.
    NQWorkWithLayoutActionBarActionItem() = default;
    NQWorkWithLayoutActionBarActionItem(std::shared_ptr<NQEventDescriptor> eventDescriptor,
                                        std::string controlName,
                                        std::shared_ptr<NQActionBarUIPositionDescriptor> position,
                                        CaptionAndImages captionAndImages, Look look);

    const std::shared_ptr<NQEventDescriptor>& eventDescriptor() const { return _eventDescriptor; }

    NQLayoutActionBarItemType layoutActionBarItemType() const override {
        return NQLayoutActionBarItemType::Action;
    }
    // The event's root action and name.
    std::shared_ptr<NQActionDescriptor> layoutActionBarItemActionDescriptor() const override;
    // None when the item has no event.
    std::optional<std::string> layoutActionBarItemActionName() const override;

    std::string description() const override;

    // After the base's keys: "eventDesc.nq" (required).
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    std::shared_ptr<NQEventDescriptor> _eventDescriptor;
};
