#pragma once

#include <memory>

class NQPresentationContext;
class NQViewController;
class NQViewControllerAdaptativePresentation;

// The host's delegate of a presentation context. Its one operation is
// optional: not provided, or none, means no answerer for that controller.
class NQPresentationContextDelegate {
public:
    virtual ~NQPresentationContextDelegate() = default;

    // What the presenting controller accepts, when the controller cannot say itself.
    virtual std::shared_ptr<NQViewControllerAdaptativePresentation> presentationContext(
        const NQPresentationContext& context,
        const std::shared_ptr<NQViewController>& adaptativePresentationForPresentingViewController) {
        (void)context;
        (void)adaptativePresentationForPresentingViewController;
        return nullptr;
    }
};
