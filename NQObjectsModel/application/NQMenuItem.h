#pragma once

#include <memory>
#include <optional>
#include <string>

class NQActionDescriptor;

// A dashboard item as the host's user interface reads it. Objects
// that answer it are model objects (NQModelObject).
class NQMenuItem {
public:
    virtual ~NQMenuItem() = default;

    // The name of the item's event.
    virtual std::optional<std::string> menuItemName() const = 0;
    // In the current language; none when the item has no title.
    virtual std::optional<std::string> menuItemTitle() const = 0;
    virtual std::optional<std::string> menuItemImageName() const = 0;
    virtual std::shared_ptr<NQActionDescriptor> menuItemActionDescriptor() const = 0;
    virtual std::optional<std::string> menuItemStyleClassName() const = 0;
};
