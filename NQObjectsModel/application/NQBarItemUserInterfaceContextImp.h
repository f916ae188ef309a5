#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/application/NQBarItemUserInterfaceContext.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"

#include <memory>

// The item of a bar item without a known view controller; valid while the bar item exists.
class NQBarItemUserInterfaceContextImp : public NQObject, public virtual NQBarItemUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQBarItemUserInterfaceContextImp)

    NQBarItemUserInterfaceContextImp(NQUserInterfaceContextFactory::Key,
                                     const std::shared_ptr<NQBarItem>& barItem);

    std::shared_ptr<NQBarItem> barItem() const { return _barItem.lock(); }

    bool isUserInterfaceContextValid() const override { return !_barItem.expired(); }
    std::shared_ptr<NQBarItem> userInterfaceContextBarItem() const override { return barItem(); }

private:
    std::weak_ptr<NQBarItem> _barItem;
};
