#pragma once

#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQLayoutElementWithText.h"

#include <optional>
#include <string>

// A text the layout shows, as the host reads it.
class NQLayoutElementTextBlock : public virtual NQLayoutElementWithAutoGrow,
                                 public virtual NQLayoutElementWithText {
public:
    // In the current language.
    virtual std::optional<std::string> layoutElementTextBlockCaption() const = 0;
};
