/*
 * Builds one class out of several and answers property queries over them: its own value first,
 * then the inner classes from last to first, then the imports if they count. The visited set
 * travels through the nested queries and stops circular ones.
 */
#include "NQObjectsModel/styles/NQDesignSystemComposedStyleClass.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQObjectsModel/styles/NQDesignSystemObject.h"

NQ_REGISTER_CODING_CLASS(NQDesignSystemComposedStyleClass)

std::shared_ptr<NQDesignSystemComposedStyleClass>
NQDesignSystemComposedStyleClass::make(StyleClasses styleClasses) {
    if (styleClasses.size() < 2) {
        return nullptr;
    }
    std::string name;
    for (const auto& styleClass : styleClasses) {
        name += (name.empty() ? "" : " ") + styleClass->name();
    }
    // Read before the list is moved into the new object, after which there is no last class to
    // ask.
    const auto owner = styleClasses.back()->designSystem();
    std::shared_ptr<NQDesignSystemComposedStyleClass> composed(
        new NQDesignSystemComposedStyleClass(std::move(name), std::move(styleClasses)));
    composed->setParentMember(owner);
    return composed;
}

NQValue NQDesignSystemComposedStyleClass::propertyValue(NQStyleClassPropertyName name, bool includingImports,
                                                        Visited& visited) const {
    // The flag is part of the key, so a class already asked without imports can still be asked
    // with them.
    if (!visited.emplace(this, includingImports).second) {
        return NQValue();
    }
    if (NQValue own = ownValue(name)) {
        return own;
    }
    for (auto inner = innerStyleClasses().rbegin(); inner != innerStyleClasses().rend(); ++inner) {
        if (NQValue value = valueOf(**inner, name, false, visited)) {
            return value;
        }
    }
    return includingImports ? importedPropertyValue(name, visited) : NQValue();
}
