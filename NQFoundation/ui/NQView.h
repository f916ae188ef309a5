#pragma once

#include "NQFoundation/core/NQObject.h"

// A view of the host's user interface, as the library sees it: a handle the
// host implements. The library holds views weakly and only asks whether one is
// on screen.
class NQView : public NQObject {
public:
    NQ_OBJECT_CLASS(NQView)

    // The view lies in a window (it is part of what is on screen).
    virtual bool isInWindow() const = 0;
};
