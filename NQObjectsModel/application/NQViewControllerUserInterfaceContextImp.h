#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContext.h"

#include <memory>

// The item of a view controller; its view is the controller's view. Valid
// while the controller is on screen: it is the key window's root controller,
// or its view is loaded and in a window, or one of the controllers that
// contain or present it (followed up the chain) is.
class NQViewControllerUserInterfaceContextImp : public NQObject,
                                                public virtual NQViewControllerUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQViewControllerUserInterfaceContextImp)

    NQViewControllerUserInterfaceContextImp(NQUserInterfaceContextFactory::Key,
                                            const std::shared_ptr<NQViewController>& viewController);

    std::shared_ptr<NQViewController> viewController() const { return _viewController.lock(); }

    bool isUserInterfaceContextValid() const override;
    std::shared_ptr<NQView> userInterfaceContextView() const override;
    std::shared_ptr<NQViewController> userInterfaceContextController() const override {
        return viewController();
    }
    std::shared_ptr<NQViewController> userInterfaceContextViewController() const override {
        return viewController();
    }

private:
    std::weak_ptr<NQViewController> _viewController;
};
