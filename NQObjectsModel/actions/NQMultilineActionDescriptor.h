#pragma once

#include "NQObjectsModel/actions/NQActionDescriptor.h"

#include <optional>
#include <string>

// An action that may go over the lines of a grid.
class NQMultilineActionDescriptor : public virtual NQActionDescriptor {
public:
    virtual bool isActionMultiline() const = 0;
    virtual NQMultilineActionIterationType actionMultilineIterationType() const = 0;
    // The control name of the grid, or none.
    virtual std::optional<std::string> actionMultilineGridControlName() const = 0;
};
