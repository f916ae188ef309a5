#pragma once

#include "NQObjectsModel/application/NQUserInterfaceContextItem.h"

#include <memory>

class NQBarItem;

// An item that refers to a bar item.
class NQBarItemUserInterfaceContext : public virtual NQUserInterfaceContextItem {
public:
    // None once the bar item is gone.
    virtual std::shared_ptr<NQBarItem> userInterfaceContextBarItem() const = 0;
};
