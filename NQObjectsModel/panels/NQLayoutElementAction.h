#pragma once

#include "NQFoundation/ui/NQSize.h"
#include "NQObjectsModel/actions/NQActionUITypes.h"
#include "NQObjectsModel/panels/NQLayoutElement.h"
#include "NQObjectsModel/panels/NQLayoutElementWithText.h"

#include <memory>
#include <optional>
#include <string>

class NQActionDescriptor;

// A button that runs one of the panel's events, as the host reads it.
class NQLayoutElementAction : public virtual NQLayoutElement, public virtual NQLayoutElementWithText {
public:
    virtual std::optional<std::string> layoutElementActionName() const = 0;
    virtual std::shared_ptr<NQActionDescriptor> layoutElementActionDescriptor() const = 0;
    // Never negative.
    virtual NQSize layoutElementActionSize() const = 0;
    // In the current language.
    virtual std::optional<std::string> layoutElementActionCaption() const = 0;
    virtual std::optional<std::string> layoutElementActionImageName() const = 0;
    virtual std::optional<std::string> layoutElementActionDisabledImageName() const = 0;
    virtual NQActionUIImagePosition layoutElementActionImagePosition() const = 0;
};
