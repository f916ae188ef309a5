#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/panels/NQLayoutActionBar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQReadContext;
class NQValue;
class NQWorkWithLayoutActionBarItem;
class NQWorkWithLayoutModelLoadContext;

// The action bar of a layout, or one of its action groups: its items in bar
// order, whether the application bars show, their style class, and the
// control that draws the bar. Read-only once read, except for the item list
// and the control type while the bar is being built.
class NQWorkWithLayoutActionBar : public NQObject, public NQCoding, public NQLayoutActionBar {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutActionBar)

    using Items = std::vector<std::shared_ptr<NQWorkWithLayoutActionBarItem>>;

    struct Fields {
        Items items;
        std::optional<std::string> controlName;
        std::optional<std::string> controlType;
        bool showApplicationBars = true;
        std::optional<std::string> applicationBarsClass;
    };

    // No items, no names, the application bars shown.
    NQWorkWithLayoutActionBar() = default;
    explicit NQWorkWithLayoutActionBar(Fields fields);

    // Empty when the bar has none.
    const Items& actionBarItems() const { return _items; }
    // Appends the item; none is ignored.
    void addWorkWithLayoutActionBarItem(std::shared_ptr<NQWorkWithLayoutActionBarItem> item);
    void setLayoutActionBarControlType(std::optional<std::string> controlType) {
        _controlType = NQSharedValues::text(controlType);
    }

    // An action bar's (or action group's) metadata: "@showApplicationBars",
    // "@applicationBarsClass" (else "@class"), "@controlName", "@controlType"
    // and the items under "action", which look up the panel's events and
    // their looks in the context. Metadata, or an entry of "action", that is
    // not an object is an error that says no more than where.
    static NQResult<std::shared_ptr<NQWorkWithLayoutActionBar>>
    workWithLayoutActionBarFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                        const NQWorkWithLayoutModelLoadContext* context);

    std::vector<std::shared_ptr<NQLayoutActionBarItem>> layoutActionBarItems() const override;
    bool layoutActionBarShowActionBar() const override { return _showApplicationBars; }
    std::optional<std::string> layoutActionBarClassFullName() const override {
        return NQSharedValues::textOf(_applicationBarsClass);
    }
    std::optional<std::string> layoutActionBarControlName() const override {
        return NQSharedValues::textOf(_controlName);
    }
    std::optional<std::string> layoutActionBarControlType() const override {
        return NQSharedValues::textOf(_controlType);
    }

    std::string description() const override;

    // "actionBarItems.nq" (none for no items), "showAppBars.nq", "appBarsClass.nq",
    // "appControlName.nq", "appControlType.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    Items _items;
    bool _showApplicationBars = true;
    // The optional texts as shared string values (NQSharedValues::text), absent for none.
    NQValue _applicationBarsClass;
    NQValue _controlName;
    NQValue _controlType;
};
