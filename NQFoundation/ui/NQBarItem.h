#pragma once

#include "NQFoundation/core/NQObject.h"

// An item of a navigation bar, toolbar or tab bar of the host's user
// interface. The host subclasses it; the library only tells items apart by
// identity and by kind.
class NQBarItem : public NQObject {
public:
    NQ_OBJECT_CLASS(NQBarItem)
};
