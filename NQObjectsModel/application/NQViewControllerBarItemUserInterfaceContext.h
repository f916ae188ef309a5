#pragma once

#include "NQObjectsModel/application/NQBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerUserInterfaceContextImp.h"

#include <memory>

// The item of a bar item shown by a view controller. Valid while the
// controller is on screen and, for a bar button item, while the controller's
// toolbar or navigation bar still shows it: the item itself, or, for an item
// that stands for a metadata control, any item with the same control name
// (the host may rebuild its bar items).
class NQViewControllerBarItemUserInterfaceContext : public NQViewControllerUserInterfaceContextImp,
                                                    public virtual NQBarItemUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQViewControllerBarItemUserInterfaceContext)

    NQViewControllerBarItemUserInterfaceContext(NQUserInterfaceContextFactory::Key key,
                                                const std::shared_ptr<NQBarItem>& barItem,
                                                const std::shared_ptr<NQViewController>& viewController);

    std::shared_ptr<NQBarItem> barItem() const { return _barItem.lock(); }

    bool isUserInterfaceContextValid() const override;
    std::shared_ptr<NQBarItem> userInterfaceContextBarItem() const override { return barItem(); }

private:
    std::weak_ptr<NQBarItem> _barItem;
};
