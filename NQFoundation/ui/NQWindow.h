#pragma once

#include "NQFoundation/core/NQObject.h"

#include <memory>

class NQViewController;

// A window of the host's user interface (a handle the host implements).
class NQWindow : public NQObject {
public:
    NQ_OBJECT_CLASS(NQWindow)

    // The controller at the root of what the window shows, or none.
    virtual std::shared_ptr<NQViewController> rootViewController() const = 0;
};
