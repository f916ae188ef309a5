#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQLayoutActionBarItem;

// The action bar of a layout, or one of its action groups, as the host reads it.
class NQLayoutActionBar {
public:
    virtual ~NQLayoutActionBar() = default;

    // In bar order; empty when the bar has no items.
    virtual std::vector<std::shared_ptr<NQLayoutActionBarItem>> layoutActionBarItems() const = 0;
    virtual bool layoutActionBarShowActionBar() const = 0;
    virtual std::optional<std::string> layoutActionBarClassFullName() const = 0;
    virtual std::optional<std::string> layoutActionBarControlName() const = 0;
    virtual std::optional<std::string> layoutActionBarControlType() const = 0;
};
