#pragma once

#include "NQObjectsModel/actions/NQActionUIBaseDescriptor.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutActionBarItem.h"

// An action-bar item with the look every triggerable element has: a theme
// class, and whether it is visible and enabled.
class NQWorkWithLayoutActionBarItemWithBaseUIAction : public NQWorkWithLayoutActionBarItem,
                                                      public virtual NQActionUIBaseDescriptorProtocol {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBarItemWithBaseUIAction)

    // The empty item an archive fills.
    NQWorkWithLayoutActionBarItemWithBaseUIAction() = default;
    // No theme class; visible and enabled.
    NQWorkWithLayoutActionBarItemWithBaseUIAction(std::string controlName,
                                                  std::shared_ptr<NQActionBarUIPositionDescriptor> position);
    NQWorkWithLayoutActionBarItemWithBaseUIAction(std::string controlName,
                                                  std::shared_ptr<NQActionBarUIPositionDescriptor> position,
                                                  Look look);

    const std::optional<std::string>& themeClassName() const { return _look.themeClassName; }

    std::optional<std::string> actionUIThemeClass() const override { return _look.themeClassName; }
    bool actionUIVisible() const override { return _look.visible; }
    bool actionUIEnabled() const override { return _look.enabled; }

    std::string description() const override;

    // After the base's keys: "themeClassName.nq", "visible.nq", "enabled.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Look _look;
};
