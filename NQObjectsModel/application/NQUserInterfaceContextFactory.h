#pragma once

#include <memory>

class NQBarItem;
class NQBarItemUserInterfaceContext;
class NQGestureRecognizer;
class NQGestureRecognizerUserInterfaceContextImp;
class NQView;
class NQViewController;
class NQViewControllerUserInterfaceContextImp;
class NQViewUserInterfaceContextImp;

// Makes the items of user-interface contexts, choosing the item class for the
// element. Each operation gives none for none.
class NQUserInterfaceContextFactory {
public:
    NQUserInterfaceContextFactory() = delete;

    // Only the factory makes items: their constructors take this key.
    class Key {
        friend class NQUserInterfaceContextFactory;
        explicit Key() = default;
    };

    static std::shared_ptr<NQViewUserInterfaceContextImp>
    userInterfaceContextWithView(const std::shared_ptr<NQView>& view);
    static std::shared_ptr<NQGestureRecognizerUserInterfaceContextImp>
    userInterfaceContextWithGestureRecognizer(const std::shared_ptr<NQGestureRecognizer>& gestureRecognizer);
    static std::shared_ptr<NQViewControllerUserInterfaceContextImp>
    userInterfaceContextWithViewController(const std::shared_ptr<NQViewController>& viewController);
    // The same as userInterfaceContextWithViewController.
    static std::shared_ptr<NQViewControllerUserInterfaceContextImp>
    userInterfaceContextWithController(const std::shared_ptr<NQViewController>& controller);
    // By whether the bar item stands for a metadata control (answers
    // NQNamedControlElement) and whether a view controller is given:
    // NQViewControllerNQBarButtonItemUserInterfaceContext (both),
    // NQBarItemControlUserInterfaceContext (control only),
    // NQViewControllerBarItemUserInterfaceContext (controller only) or
    // NQBarItemUserInterfaceContextImp (neither).
    static std::shared_ptr<NQBarItemUserInterfaceContext>
    userInterfaceContextWithBarItem(const std::shared_ptr<NQBarItem>& barItem,
                                    const std::shared_ptr<NQViewController>& viewController);
};
