#pragma once

#include "NQFoundation/environment/NQExecutionEnvironmentHelper.h"
#include "NQFoundation/ui/NQBarButtonItem.h"
#include "NQFoundation/ui/NQBarItem.h"
#include "NQFoundation/ui/NQGestureRecognizer.h"
#include "NQFoundation/ui/NQNavigationItem.h"
#include "NQFoundation/ui/NQView.h"
#include "NQFoundation/ui/NQViewController.h"
#include "NQFoundation/ui/NQWindow.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"
#include "support/NQScopedPlatformState.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small user interface of the kind a host provides: views in or out of a
// window, controllers with their containment and presentation links, bars
// and a key window. State is plain and set by the test.
namespace nquitest {

class TestView : public NQView {
public:
    explicit TestView(bool inWindow = true) : inWindow(inWindow) {}
    bool isInWindow() const override { return inWindow; }
    bool inWindow;
};

class TestGestureRecognizer : public NQGestureRecognizer {
public:
    explicit TestGestureRecognizer(std::shared_ptr<NQView> attachedView)
        : attachedView(std::move(attachedView)) {}
    std::shared_ptr<NQView> view() const override { return attachedView; }
    std::shared_ptr<NQView> attachedView;
};

// A bar button that stands for a control of the metadata.
class NamedBarButtonItem : public NQBarButtonItem, public NQNamedControlElement {
public:
    explicit NamedBarButtonItem(std::string name) : name(std::move(name)) {}
    std::string controlName() const override { return name; }
    std::string name;
};

// A bar item that is not a button (as a tab bar item is).
class NamedTabBarItem : public NQBarItem, public NQNamedControlElement {
public:
    explicit NamedTabBarItem(std::string name) : name(std::move(name)) {}
    std::string controlName() const override { return name; }
    std::string name;
};

class TestNavigationItem : public NQNavigationItem {
public:
    std::vector<std::shared_ptr<NQBarButtonItem>> rightBarButtonItems() const override { return right; }
    std::vector<std::shared_ptr<NQBarButtonItem>> leftBarButtonItems() const override { return left; }
    std::vector<std::shared_ptr<NQBarButtonItem>> right;
    std::vector<std::shared_ptr<NQBarButtonItem>> left;
};

class TestViewController : public NQViewController {
public:
    // A controller whose view is loaded and lies in a window, or not.
    explicit TestViewController(bool onScreen = true)
        : ownView(std::make_shared<TestView>(onScreen)), viewLoaded(onScreen) {}

    std::shared_ptr<NQView> view() const override { return ownView; }
    bool isViewLoaded() const override { return viewLoaded; }
    std::shared_ptr<NQViewController> parentViewController() const override { return parent.lock(); }
    std::shared_ptr<NQViewController> presentingViewController() const override { return presenting.lock(); }
    std::vector<std::shared_ptr<NQBarButtonItem>> toolbarItems() const override { return toolbar; }
    std::shared_ptr<NQNavigationItem> navigationItem() const override { return navigation; }
    NQModalPresentationStyle modalPresentationStyle() const override { return presentationStyle; }

    std::shared_ptr<TestView> ownView;
    bool viewLoaded;
    std::weak_ptr<NQViewController> parent;
    std::weak_ptr<NQViewController> presenting;
    std::vector<std::shared_ptr<NQBarButtonItem>> toolbar;
    std::shared_ptr<TestNavigationItem> navigation = std::make_shared<TestNavigationItem>();
    NQModalPresentationStyle presentationStyle = NQModalPresentationStyle::FullScreen;
};

class TestWindow : public NQWindow {
public:
    explicit TestWindow(std::shared_ptr<NQViewController> root) : root(std::move(root)) {}
    std::shared_ptr<NQViewController> rootViewController() const override { return root; }
    std::shared_ptr<NQViewController> root;
};

// Makes a window with that root controller the key window for one test.
class ScopedKeyWindow {
public:
    explicit ScopedKeyWindow(std::shared_ptr<NQViewController> root)
        : window(std::make_shared<TestWindow>(std::move(root))) {}

    std::shared_ptr<TestWindow> window;

private:
    NQScopedKeyWindow _keyWindow{window};
};

} // namespace nquitest
