#pragma once

#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"

#include <memory>
#include <optional>
#include <string>

class NQLayoutElementTable;

// A captioned frame around one table.
class NQLayoutElementGroup : public virtual NQLayoutElementWithAutoGrow {
public:
    // The caption in the current language, at each call; none without one.
    virtual std::optional<std::string> layoutElementGroupCaption() const = 0;
    virtual std::shared_ptr<NQLayoutElementTable> layoutElementGroupElement() const = 0;
};
