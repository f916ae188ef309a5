/*
 * Answers which style class applies in each of four drag-and-drop states. Each public getter only
 * picks a property name; otherStateClass does the lookup through the helper, with this object's
 * class and default resolver, and turns an answer that is no change into null.
 */
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDrop.h"

#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"

std::shared_ptr<NQStyleClass>
NQStyleClassWithDragAndDrop::otherStateClass(NQStyleClassPropertyName name) const {
    const auto own = styleClass();
    auto state =
        NQStyleClassWithDragAndDropHelper::stateStyleClassProperty(name, own, propertyDefaultResolver());
    // Compared by pointer. An object without a class can still get one here: a state class found
    // through the resolver differs from null and is returned.
    return state == own ? nullptr : state;
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDrop::startDraggingThemeClass() const {
    return otherStateClass(NQStyleClassPropertyNameStartDraggingClass);
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDrop::acceptDragThemeClass() const {
    return otherStateClass(NQStyleClassPropertyNameAcceptDragClass);
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDrop::noAcceptDragThemeClass() const {
    return otherStateClass(NQStyleClassPropertyNameNoAcceptDragClass);
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDrop::dragOverThemeClass() const {
    return otherStateClass(NQStyleClassPropertyNameDragOverClass);
}
