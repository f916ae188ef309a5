#pragma once

#include "NQFoundation/core/NQObject.h"

#include <memory>
#include <vector>

class NQCallOptions;
class NQMutableCallOptions;
class NQPresentationContextDelegate;
class NQUserInterfaceContext;
class NQViewController;

// How one panel is presented: pushed, modal or as a popover, animated or
// not. It starts from the user-interface context of the action, takes the
// panel's call options, and is finally checked against the view controller
// that presents, which may refuse some styles. The order of calls matters:
// each call changes only what its rules name. Main thread only; no lock.
class NQPresentationContext : public NQObject {
public:
    NQ_OBJECT_CLASS(NQPresentationContext)

    // Animated, neither modal nor a popover; the given user-interface
    // context, or a new empty one for none.
    explicit NQPresentationContext(std::shared_ptr<NQUserInterfaceContext> uiContext = nullptr);
    static std::shared_ptr<NQPresentationContext>
    presentationContextWithUserInterfaceContext(std::shared_ptr<NQUserInterfaceContext> uiContext);

    std::shared_ptr<NQViewController> presentingController() const { return _presentingController.lock(); }
    void setupWithUserInterfaceController(const std::shared_ptr<NQViewController>& controller);

    bool animated() const { return _animated; }
    void setAnimated(bool animated) { _animated = animated; }
    bool modal() const { return _modal; }
    void setModal(bool modal) { _modal = modal; }
    bool popover() const { return _popover; }
    void setPopover(bool popover) { _popover = popover; }
    bool presentedInDifferentTarget() const { return _presentedInDifferentTarget; }
    void setPresentedInDifferentTarget(bool value) { _presentedInDifferentTarget = value; }

    // Held weakly.
    std::shared_ptr<NQPresentationContextDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(const std::shared_ptr<NQPresentationContextDelegate>& delegate) { _delegate = delegate; }

    // Never none.
    const std::shared_ptr<NQUserInterfaceContext>& uiContext() const { return _uiContext; }

    // A copy of the options last given, or none.
    const std::shared_ptr<NQMutableCallOptions>& callOptions() const { return _callOptions; }
    // Keeps a mutable copy of the options (none for none) and sets the flags
    // from it; the very object already held changes nothing.
    void setCallOptionsCopy(const std::shared_ptr<NQCallOptions>& options);

    // Sets the flags from call options (none changes nothing): no transition
    // either way turns the animation off; a "blank" target is modal; replace
    // is neither modal nor a popover; popup is modal; callout is a popover on
    // a tablet and modal elsewhere; other types change nothing. The options
    // are not stored.
    void updateFromCallOptions(const std::shared_ptr<NQCallOptions>& options);

    // Adjusts modal and popover to what the presenting controller accepts
    // (NQViewControllerAdaptativePresentation, answered by the controller or
    // by the delegate for it; an operation not answered counts as true).
    // Popovers exist only on a tablet; refused styles fall back to the
    // navigation controller, then to modal, then to a popover.
    void validateForPresentingViewController(const std::shared_ptr<NQViewController>& viewController);

    // The controllers of the valid controller items of the user-interface
    // context, in order (a controller may appear more than once).
    std::vector<std::shared_ptr<NQViewController>> validUserInterfaceContextControllers() const;

private:
    std::weak_ptr<NQViewController> _presentingController;
    bool _animated = true;
    bool _modal = false;
    bool _popover = false;
    bool _presentedInDifferentTarget = false;
    std::weak_ptr<NQPresentationContextDelegate> _delegate;
    std::shared_ptr<NQUserInterfaceContext> _uiContext;
    std::shared_ptr<NQMutableCallOptions> _callOptions;
};
