#pragma once

#include "NQFoundation/core/NQObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class NQBarButtonItem;
class NQNavigationItem;
class NQView;

// How a view controller is shown when it is presented modally (the platform's numbering).
enum class NQModalPresentationStyle : int64_t {
    Automatic = -2,
    None = -1,
    FullScreen = 0,
    PageSheet = 1,
    FormSheet = 2,
    CurrentContext = 3,
    Custom = 4,
    OverFullScreen = 5,
    OverCurrentContext = 6,
    Popover = 7,
};

// A view controller of the host's user interface (a handle the host
// implements). The library holds controllers weakly; it walks their
// containment and presentation links to tell whether one is on screen.
class NQViewController : public NQObject {
public:
    NQ_OBJECT_CLASS(NQViewController)

    // The controller's view (the host may load it to answer), or none.
    virtual std::shared_ptr<NQView> view() const = 0;
    // The view has been loaded; asking does not load it.
    virtual bool isViewLoaded() const = 0;
    // The container controller this one is a child of, or none.
    virtual std::shared_ptr<NQViewController> parentViewController() const = 0;
    // The controller that presented this one modally, or none.
    virtual std::shared_ptr<NQViewController> presentingViewController() const = 0;
    virtual std::vector<std::shared_ptr<NQBarButtonItem>> toolbarItems() const = 0;
    // None when the controller shows no navigation bar items.
    virtual std::shared_ptr<NQNavigationItem> navigationItem() const = 0;
    virtual NQModalPresentationStyle modalPresentationStyle() const = 0;
};
