#pragma once

#include "NQObjectsModel/application/NQViewUserInterfaceContext.h"

#include <memory>

class NQGestureRecognizer;

// An item that refers to a gesture recognizer (and, as a view item, to its view).
class NQGestureRecognizerUserInterfaceContext : public virtual NQViewUserInterfaceContext {
public:
    // None once the recognizer is gone.
    virtual std::shared_ptr<NQGestureRecognizer> userInterfaceGestureRecognizer() const = 0;
};
