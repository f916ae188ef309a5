#pragma once

#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQLayoutElement;
class NQObject;

// A layout as the host reads it: the tree of elements (or a user control
// that replaces it) with its action bar and action groups.
class NQLayout {
public:
    virtual ~NQLayout() = default;

    // 0 view, 1 edit.
    virtual uint8_t layoutType() const = 0;
    virtual std::shared_ptr<NQLayoutElement> layoutRootElement() const = 0;
    virtual std::optional<std::string> layoutControlType() const = 0;
    // Absent when the layout has none.
    virtual NQValue layoutControlCustomProperties() const = 0;
    // The action bar and groups as the action-bar reader builds them.
    virtual std::shared_ptr<NQObject> layoutActionsBar() const = 0;
    virtual std::optional<std::string> layoutStyleClassName() const = 0;
    virtual std::vector<std::shared_ptr<NQObject>> layoutActionGroups() const = 0;
    virtual std::optional<std::string> layoutId() const = 0;
};
