/*
 * Wraps the classes found in the imports in one object that answers property queries for them. A
 * query tries the wrapper's own value, then the inner classes in the order found, and at last, if
 * imports count, the imports behind each inner class; the shared visited set cuts repeated
 * queries.
 */
#include "NQObjectsModel/styles/NQDesignSystemImportedStyleClass.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemImportedStyleClass)

std::shared_ptr<NQDesignSystemImportedStyleClass>
NQDesignSystemImportedStyleClass::make(StyleClasses styleClasses,
                                       const std::shared_ptr<NQDesignSystemObject>& designSystem) {
    if (styleClasses.empty()) {
        return nullptr;
    }
    // Copied out before the list is moved away in the next statement.
    std::string name = styleClasses.front()->name();
    std::shared_ptr<NQDesignSystemImportedStyleClass> imported(
        new NQDesignSystemImportedStyleClass(std::move(name), std::move(styleClasses)));
    imported->setParentMember(designSystem);
    return imported;
}

NQValue NQDesignSystemImportedStyleClass::propertyValue(NQStyleClassPropertyName name, bool includingImports,
                                                        Visited& visited) const {
    if (!visited.emplace(this, includingImports).second) {
        return NQValue();
    }
    if (NQValue own = ownValue(name)) {
        return own;
    }
    for (const auto& inner : innerStyleClasses()) {
        // Unlike in a composed class, the inner classes get includingImports as the caller gave
        // it.
        if (NQValue value = valueOf(*inner, name, includingImports, visited)) {
            return value;
        }
    }
    return includingImports ? importedPropertyValue(name, visited) : NQValue();
}

NQValue NQDesignSystemImportedStyleClass::importedPropertyValue(NQStyleClassPropertyName name,
                                                                Visited& visited) const {
    for (const auto& inner : innerStyleClasses()) {
        // this->name() is the name of the class; the bare name is the parameter, the property
        // asked for.
        if (NQValue value = importedValue(*inner, this->name(), name, visited)) {
            return value;
        }
    }
    return NQValue();
}
