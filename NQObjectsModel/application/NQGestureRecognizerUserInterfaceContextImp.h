#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContext.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"

#include <memory>

// The item of a gesture recognizer; its view is the recognizer's view. Valid
// while the recognizer exists and its view is in a window.
class NQGestureRecognizerUserInterfaceContextImp : public NQObject,
                                                   public virtual NQGestureRecognizerUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQGestureRecognizerUserInterfaceContextImp)

    NQGestureRecognizerUserInterfaceContextImp(NQUserInterfaceContextFactory::Key,
                                               const std::shared_ptr<NQGestureRecognizer>& gestureRecognizer);

    std::shared_ptr<NQGestureRecognizer> gestureRecognizer() const { return _gestureRecognizer.lock(); }

    bool isUserInterfaceContextValid() const override;
    std::shared_ptr<NQView> userInterfaceContextView() const override;
    std::shared_ptr<NQGestureRecognizer> userInterfaceGestureRecognizer() const override {
        return gestureRecognizer();
    }

private:
    std::weak_ptr<NQGestureRecognizer> _gestureRecognizer;
};
