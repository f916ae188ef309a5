#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQLayout.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQWorkWithLayoutElement;

// One layout variant as read for a mode: its root table (none when the
// metadata has no "table"), the user control that replaces it, its action
// bar and action groups, style class and id. Read-only once built, except
// for the action bar inside the prototyping host.
class NQWorkWithLayout : public NQObject, public NQCoding, public NQLayout {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayout)

    enum class LayoutType : uint8_t {
        View = 0,
        Edit = 1,
    };

    using ActionBars = std::vector<std::shared_ptr<NQObject>>;

    // The empty layout an archive fills.
    NQWorkWithLayout() = default;
    NQWorkWithLayout(LayoutType layoutType, std::shared_ptr<NQWorkWithLayoutElement> rootElement,
                     std::optional<std::string> controlType, NQValue controlCustomProperties,
                     std::shared_ptr<NQObject> actionBar, ActionBars actionGroups,
                     std::optional<std::string> styleClassName, std::optional<std::string> layoutId);

    const std::shared_ptr<NQWorkWithLayoutElement>& rootElement() const { return _rootElement; }
    const std::shared_ptr<NQObject>& actionBar() const { return _actionBar; }
    const ActionBars& actionGroups() const { return _actionGroups; }
    // Inside the prototyping host only (NQUtilities::isZMW()) the action bar
    // is replaced; elsewhere nothing changes. Not while another thread reads it.
    void setActionBar(std::shared_ptr<NQObject> actionBar);

    uint8_t layoutType() const override { return static_cast<uint8_t>(_layoutType); }
    std::shared_ptr<NQLayoutElement> layoutRootElement() const override;
    std::optional<std::string> layoutControlType() const override {
        return NQSharedValues::textOf(_controlType);
    }
    NQValue layoutControlCustomProperties() const override { return _controlCustomProperties; }
    std::shared_ptr<NQObject> layoutActionsBar() const override { return _actionBar; }
    std::optional<std::string> layoutStyleClassName() const override {
        return NQSharedValues::textOf(_styleClassName);
    }
    std::vector<std::shared_ptr<NQObject>> layoutActionGroups() const override { return _actionGroups; }
    std::optional<std::string> layoutId() const override { return NQSharedValues::textOf(_layoutId); }

    std::string description() const override;

    // "layoutType.nq", "rootElement.nq", "controlType.nq",
    // "controlCustomProperties.nq", "actionBar.nq", "class.nq",
    // "actionGroups.nq", "layoutid.nq", in that order. A type beyond edit,
    // or a root that is no layout element, refuses the archive.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    LayoutType _layoutType = LayoutType::View;
    std::shared_ptr<NQWorkWithLayoutElement> _rootElement;
    // The optional texts as shared string values (NQSharedValues::text), absent for none.
    NQValue _controlType;
    NQValue _controlCustomProperties;
    std::shared_ptr<NQObject> _actionBar;
    ActionBars _actionGroups;
    NQValue _styleClassName;
    NQValue _layoutId;
};
