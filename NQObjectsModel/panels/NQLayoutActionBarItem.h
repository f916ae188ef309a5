#pragma once

#include "NQObjectsModel/actions/NQActionBarUIDescriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NQActionDescriptor;
class NQLayoutActionBar;

// The kinds of the items of an action bar.
enum class NQLayoutActionBarItemType : uint8_t {
    Action = 0,
    Data = 1,
    Group = 2,
};

// An item of an action bar, as the host reads it: its control, its kind and
// its place in the bar.
class NQLayoutActionBarItem : public virtual NQActionBarUIDescriptorProtocol {
public:
    virtual std::string layoutActionBarItemControlName() const = 0;
    virtual NQLayoutActionBarItemType layoutActionBarItemType() const = 0;
};

// An item that runs one of the panel's events.
class NQLayoutActionBarActionItem : public virtual NQLayoutActionBarItem {
public:
    virtual std::shared_ptr<NQActionDescriptor> layoutActionBarItemActionDescriptor() const = 0;
    virtual std::optional<std::string> layoutActionBarItemActionName() const = 0;
};

// An item that shows one of the panel's data fields in the bar.
class NQLayoutActionBarDataItem : public virtual NQLayoutActionBarItem {};

// An item that opens a nested action bar as a menu.
class NQLayoutActionBarGroupItem : public virtual NQLayoutActionBarItem {
public:
    virtual std::shared_ptr<NQLayoutActionBar> layoutActionBarGroup() const = 0;
};
