#pragma once

#include "NQFoundation/core/NQObject.h"

#include <memory>

class NQView;

// A gesture recognizer of the host's user interface (a handle the host implements).
class NQGestureRecognizer : public NQObject {
public:
    NQ_OBJECT_CLASS(NQGestureRecognizer)

    // The view the recognizer is attached to, or none.
    virtual std::shared_ptr<NQView> view() const = 0;
};
