#pragma once

// One element of the user interface that took part in starting an action,
// held weakly by an item of a user-interface context (NQUserInterfaceContext,
// the container, keeps the interface's own name). The refinements below say
// which kind of element an item refers to; an item answers several of them.
class NQUserInterfaceContextItem {
public:
    virtual ~NQUserInterfaceContextItem() = default;

    // The element still exists and is on screen.
    virtual bool isUserInterfaceContextValid() const = 0;
};
