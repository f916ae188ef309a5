#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"

#include <memory>
#include <span>

// The state group: "ReadonlyAttributeClassReference" names the class an
// element takes while read-only ("(none)" names none; a theme does not read
// the key). A state class of a design-system class is laid over it.
class NQStyleClassWithStateHelper : public NQStyleClassHelper {
public:
    static const NQStyleClassWithStateHelper& shared();

    std::span<const NQStylePropertyRow> rows() const override;

    // The class the property names (styleClassProperty); when both it and
    // the class asked are design-system classes, a new class of the two
    // applied together, the state class over the class (each call makes
    // another); none when the property names none.
    static std::shared_ptr<NQStyleClass>
    stateStyleClassProperty(NQStyleClassPropertyName name, const std::shared_ptr<NQStyleClass>& styleClass,
                            const Resolver& resolver);
    // The read-only state class; the class itself when there is none.
    static std::shared_ptr<NQStyleClass>
    readonlyStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                     const Resolver& resolver);

protected:
    NQStyleClassWithStateHelper() = default;
    // The state class the property names, else the class itself.
    static std::shared_ptr<NQStyleClass>
    stateStyleClassOrSelf(NQStyleClassPropertyName name, const std::shared_ptr<NQStyleClass>& styleClass,
                          const Resolver& resolver);
};
