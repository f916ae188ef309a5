#pragma once

#include "NQObjectsModel/application/NQBarItemUserInterfaceContextImp.h"
#include "NQObjectsModel/application/NQControlUserInterfaceContext.h"

// The item of a bar item that stands for a metadata control, without a known view controller.
class NQBarItemControlUserInterfaceContext : public NQBarItemUserInterfaceContextImp,
                                             public virtual NQControlUserInterfaceContext {
public:
    NQ_OBJECT_CLASS(NQBarItemControlUserInterfaceContext)

    using NQBarItemUserInterfaceContextImp::NQBarItemUserInterfaceContextImp;

    // The bar item's control name; none once the bar item is gone.
    std::optional<std::string> userInterfaceContextControlName() const override;
};
