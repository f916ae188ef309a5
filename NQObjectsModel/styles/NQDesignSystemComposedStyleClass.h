#pragma once

#include "NQObjectsModel/styles/NQDesignSystemStyleClassWithStyleClassesBase.h"

#include <memory>

// Two or more design-system classes applied together, the later over the
// earlier: a value is the last inner class's own that has one (their imports
// are not asked), else, with imports, the value of the class of the composed
// name among the imports of its owner. Named as its classes' names joined
// with a space, owned by the design system of its last class. Made anew for
// each request; never stored by a design system.
class NQDesignSystemComposedStyleClass final : public NQDesignSystemStyleClassWithStyleClassesBase {
public:
    NQ_OBJECT_CLASS(NQDesignSystemComposedStyleClass)

    using NQDesignSystemStyleClass::propertyValue;

    // The empty instance that an archive fills.
    NQDesignSystemComposedStyleClass() = default;

    // None for fewer than two classes.
    static std::shared_ptr<NQDesignSystemComposedStyleClass> make(StyleClasses styleClasses);

protected:
    NQValue propertyValue(NQStyleClassPropertyName name, bool includingImports,
                          Visited& visited) const override;

private:
    NQDesignSystemComposedStyleClass(std::string name, StyleClasses styleClasses)
        : NQDesignSystemStyleClassWithStyleClassesBase(std::move(name), std::move(styleClasses)) {}
};
