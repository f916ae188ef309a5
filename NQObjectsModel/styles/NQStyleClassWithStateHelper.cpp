/*
 * Answers which class an element takes in a given state, and how that class combines with the one
 * it was asked for. The row table ties the property to its metadata key and its two loaders. A
 * read-only lookup runs through stateStyleClassOrSelf to stateStyleClassProperty, which resolves
 * the property and, for two design-system classes, composes them.
 */
#include "NQObjectsModel/styles/NQStyleClassWithStateHelper.h"

#include "NQObjectsModel/styles/NQDesignSystemComposedStyleClass.h"

namespace {

using Helper = NQStyleClassWithStateHelper;

// A theme keeps no read-only class of its own.
NQValue loadReadonlyClass(const NQValue& value, NQObjectType styleObjectType) {
    // The empty value makes the key count as not given for a theme, whatever the metadata holds.
    return styleObjectType == NQObjectType::Theme
               ? NQValue()
               : Helper::loadFilteredNoneReferenceProperty(value, styleObjectType);
}

constexpr NQStylePropertyRow stateRows[] = {
    {NQStyleClassPropertyNameReadonlyClass, "ReadonlyAttributeClassReference", &loadReadonlyClass,
     &Helper::classNameFromTokenText},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithStateHelper)

const NQStyleClassWithStateHelper& NQStyleClassWithStateHelper::shared() {
    static const NQStyleClassWithStateHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithStateHelper::rows() const {
    return stateRows;
}

std::shared_ptr<NQStyleClass>
NQStyleClassWithStateHelper::stateStyleClassProperty(NQStyleClassPropertyName name,
                                                     const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver) {
    auto state = styleClassProperty(name, styleClass, resolver);
    // With no class asked there is nothing to lay the state class over, so whatever the lookup
    // gave is the answer.
    if (!state || !styleClass) {
        return state;
    }
    // Each cast gives null for a class of another kind, so a mixed pair skips the composition and
    // the state class is returned alone.
    auto designSystemClass = std::dynamic_pointer_cast<NQDesignSystemStyleClass>(styleClass);
    auto designSystemState = std::dynamic_pointer_cast<NQDesignSystemStyleClass>(state);
    if (designSystemClass && designSystemState) {
        // The order carries meaning: the state class comes second to lie over the first.
        return NQDesignSystemComposedStyleClass::make({designSystemClass, designSystemState});
    }
    return state;
}

std::shared_ptr<NQStyleClass>
NQStyleClassWithStateHelper::stateStyleClassOrSelf(NQStyleClassPropertyName name,
                                                   const std::shared_ptr<NQStyleClass>& styleClass,
                                                   const Resolver& resolver) {
    auto state = stateStyleClassProperty(name, styleClass, resolver);
    // Null comes out only when no state class is found and the class asked is null too.
    return state ? state : styleClass;
}

std::shared_ptr<NQStyleClass>
NQStyleClassWithStateHelper::readonlyStyleClassFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver) {
    return stateStyleClassOrSelf(NQStyleClassPropertyNameReadonlyClass, styleClass, resolver);
}
