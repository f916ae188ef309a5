/*
 * Describes the four drag-and-drop properties to the style class machinery and looks up the state
 * classes they name. The table gives each property its key, its loader and its token conversion,
 * and rows() hands that table to the inherited code. The static lookups work on any class and
 * resolver pair, without an NQStyleClassWithDragAndDrop object.
 */
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDropHelper.h"

namespace {

using Helper = NQStyleClassWithDragAndDropHelper;

// All four rows share one loader and one token conversion, so "(none)" is treated alike in each. A
// new state needs a row here as well as a lookup below.
constexpr NQStylePropertyRow dragAndDropRows[] = {
    {NQStyleClassPropertyNameStartDraggingClass, "start_dragging_class",
     &Helper::loadFilteredNoneReferenceProperty, &Helper::classNameFromTokenText},
    {NQStyleClassPropertyNameAcceptDragClass, "accept_drag_class", &Helper::loadFilteredNoneReferenceProperty,
     &Helper::classNameFromTokenText},
    {NQStyleClassPropertyNameNoAcceptDragClass, "no_accept_drag_class",
     &Helper::loadFilteredNoneReferenceProperty, &Helper::classNameFromTokenText},
    {NQStyleClassPropertyNameDragOverClass, "drag_over_class", &Helper::loadFilteredNoneReferenceProperty,
     &Helper::classNameFromTokenText},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithDragAndDropHelper)

const NQStyleClassWithDragAndDropHelper& NQStyleClassWithDragAndDropHelper::shared() {
    // Built on the first call, which the language makes thread-safe, so it can be used while other
    // static objects are still being set up.
    static const NQStyleClassWithDragAndDropHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithDragAndDropHelper::rows() const {
    // The span refers to a constant array with static storage, so it stays valid for the whole
    // run.
    return dragAndDropRows;
}

NQValue
NQStyleClassWithDragAndDropHelper::convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                                                 NQStyleClassPropertyName property) const {
    if (convertibleStyleClassPropertyNames().contains(property)) {
        // The qualified name matters: a plain virtual call would come back to this override with
        // the same arguments and never end. It also passes by any conversion the state group
        // defines for itself.
        return NQStyleClassHelper::convertDesignSystemTokenValue(value, property);
    }
    // Goes to the state group's shared object, not to the base part of this one, so virtual calls
    // made on the way, such as rows(), do not land in this class's overrides.
    return NQStyleClassWithStateHelper::shared().convertDesignSystemTokenValue(value, property);
}

// Unlike startDraggingThemeClass, which reports null when there is no separate class, this form
// and its three siblings give a result that can be applied directly.
std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDropHelper::startDraggingStyleClassFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return stateStyleClassOrSelf(NQStyleClassPropertyNameStartDraggingClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDropHelper::acceptDragStyleClassFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return stateStyleClassOrSelf(NQStyleClassPropertyNameAcceptDragClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDropHelper::noAcceptDragStyleClassFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return stateStyleClassOrSelf(NQStyleClassPropertyNameNoAcceptDragClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClass> NQStyleClassWithDragAndDropHelper::dragOverStyleClassFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return stateStyleClassOrSelf(NQStyleClassPropertyNameDragOverClass, styleClass, resolver);
}

std::shared_ptr<NQStyleClassWithDragAndDrop> NQStyleClassWithDragAndDropHelper::styleClassWithDragAndDropFrom(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithDragAndDrop, NQStyleClassWithDragAndDropWrapper>(
        styleClass, resolver);
}
