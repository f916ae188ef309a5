/*
 * Judges a view controller item by walking up from its controller, and hands out the controller's
 * view. The controller is held weakly and locked anew on each call, so once it is gone the item
 * turns invalid and its view null.
 */
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"

#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/ui/NQView.h"
#include "NQFoundation/ui/NQViewController.h"
#include "NQFoundation/ui/NQWindow.h"

#include <unordered_set>

namespace {

bool isOnScreen(std::shared_ptr<NQViewController> controller) {
    std::shared_ptr<NQWindow> keyWindow = NQExecutionEnvironmentHelper::keyWindow();
    std::shared_ptr<NQViewController> root = keyWindow ? keyWindow->rootViewController() : nullptr;
    // The host's containment and presentation links should form a tree; a
    // loop among them ends the walk instead of running forever.
    std::unordered_set<const NQViewController*> visited;
    while (controller && visited.insert(controller.get()).second) {
        // The root counts even before its view is loaded, so this test comes ahead of the view's.
        if (root && controller == root) {
            return true;
        }
        // Checked first so that this query does not ask for a view that is not loaded yet.
        if (controller->isViewLoaded()) {
            std::shared_ptr<NQView> view = controller->view();
            if (view && view->isInWindow()) {
                return true;
            }
        }
        std::shared_ptr<NQViewController> parent = controller->parentViewController();
        // Containment wins over presentation: the presenting controller is followed only where
        // there is no parent.
        controller = parent ? parent : controller->presentingViewController();
    }
    return false;
}

} // namespace

NQViewControllerUserInterfaceContextImp::NQViewControllerUserInterfaceContextImp(
    NQUserInterfaceContextFactory::Key, const std::shared_ptr<NQViewController>& viewController)
    : _viewController(viewController) {}

bool NQViewControllerUserInterfaceContextImp::isUserInterfaceContextValid() const {
    return isOnScreen(viewController());
}

std::shared_ptr<NQView> NQViewControllerUserInterfaceContextImp::userInterfaceContextView() const {
    std::shared_ptr<NQViewController> controller = viewController();
    return controller ? controller->view() : nullptr;
}
