/*
 * Answers for a gesture recognizer without keeping it alive: each call locks the weak pointer anew
 * and reaches the view through the recognizer.
 */
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContextImp.h"

#include "NQFoundation/ui/NQGestureRecognizer.h"
#include "NQFoundation/ui/NQView.h"

NQGestureRecognizerUserInterfaceContextImp::NQGestureRecognizerUserInterfaceContextImp(
    NQUserInterfaceContextFactory::Key, const std::shared_ptr<NQGestureRecognizer>& gestureRecognizer)
    : _gestureRecognizer(gestureRecognizer) {}

bool NQGestureRecognizerUserInterfaceContextImp::isUserInterfaceContextValid() const {
    std::shared_ptr<NQView> view = userInterfaceContextView();
    // A lost recognizer, a recognizer without a view and a view outside a window all give false.
    return view && view->isInWindow();
}

std::shared_ptr<NQView> NQGestureRecognizerUserInterfaceContextImp::userInterfaceContextView() const {
    std::shared_ptr<NQGestureRecognizer> recognizer = gestureRecognizer();
    return recognizer ? recognizer->view() : nullptr;
}
