#pragma once

#include "NQObjectsModel/application/NQViewUserInterfaceContext.h"

#include <memory>

class NQViewController;

// An item that refers to a controller (and, as a view item, to its view).
class NQControllerUserInterfaceContext : public virtual NQViewUserInterfaceContext {
public:
    // None once the controller is gone.
    virtual std::shared_ptr<NQViewController> userInterfaceContextController() const = 0;
};
