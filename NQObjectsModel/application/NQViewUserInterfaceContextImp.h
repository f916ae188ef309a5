#pragma once

#include "NQFoundation/core/NQObject.h"
#include "NQObjectsModel/application/NQUserInterfaceContextFactory.h"
#include "NQObjectsModel/application/NQViewUserInterfaceContext.h"

#include <memory>

// The item of a view; valid while the view exists and is in a window.
class NQViewUserInterfaceContextImp : public NQObject, public virtual NQViewUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQViewUserInterfaceContextImp)

    NQViewUserInterfaceContextImp(NQUserInterfaceContextFactory::Key, const std::shared_ptr<NQView>& view);

    std::shared_ptr<NQView> view() const { return _view.lock(); }

    bool isUserInterfaceContextValid() const override;
    std::shared_ptr<NQView> userInterfaceContextView() const override { return view(); }

private:
    std::weak_ptr<NQView> _view;
};
