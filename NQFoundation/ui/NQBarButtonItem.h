#pragma once

#include "NQFoundation/ui/NQBarItem.h"

// A button of a navigation bar or toolbar (the kind of bar item that a view
// controller's toolbar and navigation item hold).
class NQBarButtonItem : public NQBarItem {
public:
    NQ_OBJECT_CLASS(NQBarButtonItem)
};
