#pragma once

#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/panels/NQLayoutElementContainer.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"

#include <memory>
#include <optional>
#include <string>

class NQActionParametersDescriptor;

// An embedded object (a menu, a work-with object or a panel) with the
// component of it to show and the parameters it receives.
class NQLayoutElementComponentContainer : public virtual NQLayoutElementContainer,
                                          public virtual NQLayoutElementWithAutoGrow {
public:
    virtual NQObjectType layoutElementComponentObjectType() const = 0;
    virtual std::optional<std::string> layoutElementComponentObjectName() const = 0;
    virtual std::optional<std::string> layoutElementComponentObjectComponent() const = 0;
    virtual std::shared_ptr<NQActionParametersDescriptor>
    layoutElementComponentParametersDescriptor() const = 0;
};
