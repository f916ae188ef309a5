#pragma once

#include "NQObjectsModel/application/NQControlUserInterfaceContext.h"
#include "NQObjectsModel/application/NQViewControllerBarItemUserInterfaceContext.h"

// The item of a bar item that stands for a metadata control, shown by a view controller.
class NQViewControllerNQBarButtonItemUserInterfaceContext
    : public NQViewControllerBarItemUserInterfaceContext,
      public virtual NQControlUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQViewControllerNQBarButtonItemUserInterfaceContext)

    using NQViewControllerBarItemUserInterfaceContext::NQViewControllerBarItemUserInterfaceContext;

    // The bar item's control name; none once the bar item is gone.
    std::optional<std::string> userInterfaceContextControlName() const override;
};
