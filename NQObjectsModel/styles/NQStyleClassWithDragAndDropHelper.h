#pragma once

#include "NQObjectsModel/styles/NQStyleClassWithBaseWrapper.h"
#include "NQObjectsModel/styles/NQStyleClassWithDragAndDrop.h"
#include "NQObjectsModel/styles/NQStyleClassWithStateHelper.h"

#include <memory>
#include <span>

using NQStyleClassWithDragAndDropWrapper = NQStyleClassWrapper<NQStyleClassWithDragAndDrop>;

// The drag-and-drop group: "start_dragging_class", "accept_drag_class",
// "no_accept_drag_class" and "drag_over_class" name state classes ("(none)"
// names none: nothing in a design system, the empty name in a theme, which
// refers to no class even when the defaults name one). It reads only its own
// keys; a token value of another property converts as the state group says.
class NQStyleClassWithDragAndDropHelper final : public NQStyleClassWithStateHelper {
public:
    static const NQStyleClassWithDragAndDropHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;
    NQValue convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                          NQStyleClassPropertyName property) const override;

    // Each state class; the class itself when there is none.
    static std::shared_ptr<NQStyleClass>
    startDraggingStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                          const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    acceptDragStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                       const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    noAcceptDragStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                         const Resolver& resolver);
    static std::shared_ptr<NQStyleClass>
    dragOverStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const Resolver& resolver);

    // The class and resolver as an NQStyleClassWithDragAndDrop (the wrapper rule of NQStyleClassHelper).
    static std::shared_ptr<NQStyleClassWithDragAndDrop>
    styleClassWithDragAndDropFrom(const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

private:
    NQStyleClassWithDragAndDropHelper() = default;
};
