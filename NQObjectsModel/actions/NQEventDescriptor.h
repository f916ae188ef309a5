#pragma once

#include <memory>
#include <optional>
#include <string>

class NQActionDescriptor;

// An event: a name and the action tree it runs. Objects that answer it are
// model objects and archive themselves.
class NQEventDescriptor {
public:
    virtual ~NQEventDescriptor() = default;

    virtual std::optional<std::string> eventName() const = 0;
    // None when the event runs nothing.
    virtual std::shared_ptr<NQActionDescriptor> eventRootActionDescriptor() const = 0;
};
