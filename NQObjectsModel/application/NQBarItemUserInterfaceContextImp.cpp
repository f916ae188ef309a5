/*
 * Keeps only a weak reference to the bar item, so holding the context does not keep the item
 * alive.
 */
#include "NQObjectsModel/application/NQBarItemUserInterfaceContextImp.h"

#include "NQFoundation/ui/NQBarItem.h"

NQBarItemUserInterfaceContextImp::NQBarItemUserInterfaceContextImp(NQUserInterfaceContextFactory::Key,
                                                                   const std::shared_ptr<NQBarItem>& barItem)
    : _barItem(barItem) {}
