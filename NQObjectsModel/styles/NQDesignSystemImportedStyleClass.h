#pragma once

#include "NQObjectsModel/styles/NQDesignSystemStyleClassWithStyleClassesBase.h"

#include <memory>

// The classes of one name that a design system finds in the design systems
// it imports, in the order it searched them, as that design system sees
// them: named as the first, owned by the importing design system. A value
// is the first inner class's that has one (with imports, each inner class's
// own imports are asked next, in the same order).
class NQDesignSystemImportedStyleClass final : public NQDesignSystemStyleClassWithStyleClassesBase {
public:
    NQ_OBJECT_CLASS(NQDesignSystemImportedStyleClass)

    using NQDesignSystemStyleClass::importedPropertyValue;
    using NQDesignSystemStyleClass::propertyValue;

    // The empty instance that an archive fills.
    NQDesignSystemImportedStyleClass() = default;

    // None for no classes.
    static std::shared_ptr<NQDesignSystemImportedStyleClass>
    make(StyleClasses styleClasses, const std::shared_ptr<NQDesignSystemObject>& designSystem);

protected:
    NQValue propertyValue(NQStyleClassPropertyName name, bool includingImports,
                          Visited& visited) const override;
    NQValue importedPropertyValue(NQStyleClassPropertyName name, Visited& visited) const override;

private:
    NQDesignSystemImportedStyleClass(std::string name, StyleClasses styleClasses)
        : NQDesignSystemStyleClassWithStyleClassesBase(std::move(name), std::move(styleClasses)) {}
};
