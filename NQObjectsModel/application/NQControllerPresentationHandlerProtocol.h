#pragma once

#include <functional>
#include <memory>

class NQPresentationContext;
class NQViewController;

// The host's presenter: shows and dismisses view controllers as a
// presentation context says. What the booleans report is the host's choice.
class NQControllerPresentationHandlerProtocol {
public:
    virtual ~NQControllerPresentationHandlerProtocol() = default;

    virtual bool nqPresentViewController(const std::shared_ptr<NQViewController>& viewController,
                                         const std::shared_ptr<NQPresentationContext>& context,
                                         std::function<void()> completion) = 0;
    virtual bool nqDismissUserInterfaceController(const std::shared_ptr<NQViewController>& viewController,
                                                  bool animated, std::function<void()> completion) = 0;
};
