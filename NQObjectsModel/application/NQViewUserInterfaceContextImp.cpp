/*
 * Ties an item's validity to its weakly held view, locked once per check so that both tests see
 * the same view.
 */
#include "NQObjectsModel/application/NQViewUserInterfaceContextImp.h"

#include "NQFoundation/ui/NQView.h"

NQViewUserInterfaceContextImp::NQViewUserInterfaceContextImp(NQUserInterfaceContextFactory::Key,
                                                             const std::shared_ptr<NQView>& view)
    : _view(view) {}

bool NQViewUserInterfaceContextImp::isUserInterfaceContextValid() const {
    std::shared_ptr<NQView> current = view();
    return current && current->isInWindow();
}
