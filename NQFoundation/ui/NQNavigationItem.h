#pragma once

#include "NQFoundation/core/NQObject.h"

#include <memory>
#include <vector>

class NQBarButtonItem;

// What a view controller shows in the navigation bar above it (a handle the host implements).
class NQNavigationItem : public NQObject {
public:
    NQ_OBJECT_CLASS(NQNavigationItem)

    virtual std::vector<std::shared_ptr<NQBarButtonItem>> rightBarButtonItems() const = 0;
    virtual std::vector<std::shared_ptr<NQBarButtonItem>> leftBarButtonItems() const = 0;
};
