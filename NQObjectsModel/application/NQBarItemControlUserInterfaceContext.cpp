/*
 * Answers the control name by locking the weakly held bar item and passing it to
 * NQNamedControlElement.
 */
#include "NQObjectsModel/application/NQBarItemControlUserInterfaceContext.h"

#include "NQFoundation/ui/NQBarItem.h"
#include "NQObjectsModel/application/NQNamedControlElement.h"

std::optional<std::string> NQBarItemControlUserInterfaceContext::userInterfaceContextControlName() const {
    return NQNamedControlElement::controlNameOfElement(barItem().get());
}
