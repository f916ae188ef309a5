/*
 * Decides whether a bar item is still shown by its controller. The inherited controller check
 * comes first, then both weak references are locked, and only then are the toolbar and the
 * navigation item searched.
 */
#include "NQObjectsModel/application/NQViewControllerBarItemUserInterfaceContext.h"

#include "NQFoundation/ui/NQBarButtonItem.h"
#include "NQFoundation/ui/NQNavigationItem.h"
#include "NQFoundation/ui/NQViewController.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using BarButtonItems = std::vector<std::shared_ptr<NQBarButtonItem>>;

// With a control name, entries match by name, so a rebuilt item with the same name counts; an
// entry without a name cannot match. Without one, only the same object matches.
bool holds(const BarButtonItems& items, const NQBarItem& barItem,
           const std::optional<std::string>& controlName) {
    return std::ranges::any_of(items, [&](const std::shared_ptr<NQBarButtonItem>& entry) {
        if (controlName) {
            return NQNamedControlElement::controlNameOfElement(entry.get()) == controlName;
        }
        return entry.get() == &barItem;
    });
}

} // namespace

NQViewControllerBarItemUserInterfaceContext::NQViewControllerBarItemUserInterfaceContext(
    NQUserInterfaceContextFactory::Key key, const std::shared_ptr<NQBarItem>& barItem,
    const std::shared_ptr<NQViewController>& viewController)
    : NQViewControllerUserInterfaceContextImp(key, viewController), _barItem(barItem) {}

bool NQViewControllerBarItemUserInterfaceContext::isUserInterfaceContextValid() const {
    if (!NQViewControllerUserInterfaceContextImp::isUserInterfaceContextValid()) {
        return false;
    }
    std::shared_ptr<NQBarItem> item = barItem();
    std::shared_ptr<NQViewController> controller = viewController();
    // The strong references taken above keep both objects alive for the searches below.
    if (!item || !controller) {
        return false;
    }
    // Other kinds of bar item are not looked for in the bars; the controller's validity is enough
    // for them.
    if (!dynamic_cast<const NQBarButtonItem*>(item.get())) {
        return true;
    }
    std::optional<std::string> controlName = NQNamedControlElement::controlNameOfElement(item.get());
    if (holds(controller->toolbarItems(), *item, controlName)) {
        return true;
    }
    std::shared_ptr<NQNavigationItem> navigationItem = controller->navigationItem();
    // A controller without a navigation item has only its toolbar to show the item.
    return navigationItem && (holds(navigationItem->rightBarButtonItems(), *item, controlName) ||
                              holds(navigationItem->leftBarButtonItems(), *item, controlName));
}
