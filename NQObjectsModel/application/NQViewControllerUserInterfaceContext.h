#pragma once

#include "NQObjectsModel/application/NQControllerUserInterfaceContext.h"

#include <memory>

class NQViewController;

// An item whose controller is a view controller.
class NQViewControllerUserInterfaceContext : public virtual NQControllerUserInterfaceContext {
public:
    // None once the view controller is gone.
    virtual std::shared_ptr<NQViewController> userInterfaceContextViewController() const = 0;
};
