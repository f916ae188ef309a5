#pragma once

#include "NQObjectsModel/application/NQUserInterfaceContextItem.h"

#include <optional>
#include <string>

// An item that refers to an element standing for a control of the application's metadata.
class NQControlUserInterfaceContext : public virtual NQUserInterfaceContextItem {
public:
    // The control's name; none once the element is gone.
    virtual std::optional<std::string> userInterfaceContextControlName() const = 0;
};
