#pragma once

#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"

#include <memory>

class NQStyleClass;

// The classes an element takes while it is dragged, while a drop over it is
// accepted or refused, and while something is dragged over it (state
// classes, NQStyleClassWithStateHelper); none when nothing names one or it
// is the class itself.
class NQStyleClassWithDragAndDrop : public virtual NQStyleClassWithResolver {
public:
    std::shared_ptr<NQStyleClass> startDraggingThemeClass() const;
    std::shared_ptr<NQStyleClass> acceptDragThemeClass() const;
    std::shared_ptr<NQStyleClass> noAcceptDragThemeClass() const;
    std::shared_ptr<NQStyleClass> dragOverThemeClass() const;

private:
    std::shared_ptr<NQStyleClass> otherStateClass(NQStyleClassPropertyName name) const;
};
