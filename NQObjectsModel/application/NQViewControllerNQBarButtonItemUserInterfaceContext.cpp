/*
 * Reads the control name from the bar item at each call, so no copy of it is kept here.
 */
#include "NQObjectsModel/application/NQViewControllerNQBarButtonItemUserInterfaceContext.h"

#include "NQFoundation/ui/NQBarItem.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"

std::optional<std::string>
NQViewControllerNQBarButtonItemUserInterfaceContext::userInterfaceContextControlName() const {
    return NQNamedControlElement::controlNameOfElement(barItem().get());
}
