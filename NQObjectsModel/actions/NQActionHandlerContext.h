#pragma once

// The context of an action the host is running. The host implements it; the
// library only hands it on.
class NQActionHandlerContext {
public:
    virtual ~NQActionHandlerContext() = default;
};
