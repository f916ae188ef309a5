#pragma once

#include "NQObjectsModel/application/NQUserInterfaceContextItem.h"

#include <memory>

class NQView;

// An item that refers to a view.
class NQViewUserInterfaceContext : public virtual NQUserInterfaceContextItem {
public:
    // None once the view is gone.
    virtual std::shared_ptr<NQView> userInterfaceContextView() const = 0;
};
