#pragma once

// The root of an event's action tree, as the holders of events see it: they
// keep it and hand it on to the runtime that runs it.
class NQActionDescriptor {
public:
    virtual ~NQActionDescriptor() = default;
};
