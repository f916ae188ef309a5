/*
 * Turns an element into the context item that refers to it, and gives null for a null element so
 * that callers can pass the result straight to a context, which ignores it. Views, gesture
 * recognizers and controllers each have one item class; bar items are sorted into four by two
 * independent tests. No state is kept, so repeated calls for one element make separate items, and
 * avoiding duplicates is left to NQUserInterfaceContext.
 */
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"

#include "NQFoundation/ui/NQBarItem.h"
#include "NQObjectsModel/application/NQBarItemControlUserInterfaceContext.h"
#include "NQObjectsModel/application/NQBarItemUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQGestureRecognizerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"
#include "NQObjectsModel/application/NQViewControllerBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerNQBarButtonItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContextImp.h"

std::shared_ptr<NQViewUserInterfaceContextImp>
NQUserInterfaceContextFactory::userInterfaceContextWithView(const std::shared_ptr<NQView>& view) {
    // The key is made here because its constructor is private to the factory; make_shared only
    // passes the finished key on to the item's constructor.
    return view ? std::make_shared<NQViewUserInterfaceContextImp>(Key(), view) : nullptr;
}

std::shared_ptr<NQGestureRecognizerUserInterfaceContextImp>
NQUserInterfaceContextFactory::userInterfaceContextWithGestureRecognizer(
    const std::shared_ptr<NQGestureRecognizer>& gestureRecognizer) {
    return gestureRecognizer
               ? std::make_shared<NQGestureRecognizerUserInterfaceContextImp>(Key(), gestureRecognizer)
               : nullptr;
}

std::shared_ptr<NQViewControllerUserInterfaceContextImp>
NQUserInterfaceContextFactory::userInterfaceContextWithViewController(
    const std::shared_ptr<NQViewController>& viewController) {
    return viewController ? std::make_shared<NQViewControllerUserInterfaceContextImp>(Key(), viewController)
                          : nullptr;
}

std::shared_ptr<NQViewControllerUserInterfaceContextImp>
NQUserInterfaceContextFactory::userInterfaceContextWithController(
    const std::shared_ptr<NQViewController>& controller) {
    return userInterfaceContextWithViewController(controller);
}

std::shared_ptr<NQBarItemUserInterfaceContext> NQUserInterfaceContextFactory::userInterfaceContextWithBarItem(
    const std::shared_ptr<NQBarItem>& barItem, const std::shared_ptr<NQViewController>& viewController) {
    if (!barItem) {
        return nullptr;
    }
    // Asks the object itself whether it also implements the control interface, whatever its static
    // type.
    bool namedControl = dynamic_cast<const NQNamedControlElement*>(barItem.get()) != nullptr;
    // With a controller, the item's validity also depends on that controller. For example, a named
    // control with a controller takes the first return below, and the same control without one
    // takes the third.
    if (viewController) {
        if (namedControl) {
            return std::make_shared<NQViewControllerNQBarButtonItemUserInterfaceContext>(Key(), barItem,
                                                                                         viewController);
        }
        return std::make_shared<NQViewControllerBarItemUserInterfaceContext>(Key(), barItem, viewController);
    }
    if (namedControl) {
        return std::make_shared<NQBarItemControlUserInterfaceContext>(Key(), barItem);
    }
    return std::make_shared<NQBarItemUserInterfaceContextImp>(Key(), barItem);
}
