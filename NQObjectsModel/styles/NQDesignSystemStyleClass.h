#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQObjectsModel/styles/NQDesignSystemStyleClassPropertyLoader.h"
#include "NQObjectsModel/styles/NQStyleClass.h"

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

class NQDesignSystemObject;

// A style class of a design system. It is not of a theme-class kind: every
// registered property loader reads its entry, so one class may carry any
// property, and a value may be a token reference ("$name"). Asked for a
// property, it answers its own value, else the value of the class of its
// name in the design systems its owner imports; a token reference is
// resolved by its owner under the token options in force and converted for
// the property by the loader that owns it. Archived as a style class.
class NQDesignSystemStyleClass : public NQStyleClass {
public:
    NQ_OBJECT_CLASS(NQDesignSystemStyleClass)

    using PropertyLoader = NQDesignSystemStyleClassPropertyLoader;

    // The loaders by name, in registration order: first the library's core
    // loader, then the host's. A load reads a snapshot, so a loader
    // registered while classes load (from another thread, or by a loader
    // itself) is asked from the next class on.
    static NQRegistry<std::shared_ptr<const PropertyLoader>>& propertyLoaders();

    // The empty instance that an archive fills.
    NQDesignSystemStyleClass() = default;
    explicit NQDesignSystemStyleClass(std::string name) : NQStyleClass(std::move(name)) {}
    NQDesignSystemStyleClass(std::string name, NQStyleClassPropertyValues propertiesValuesByName)
        : NQStyleClass(std::move(name), std::move(propertiesValuesByName)) {}

    // The design system that owns the class; none without one.
    std::shared_ptr<NQDesignSystemObject> designSystem() const;

    // What every loader finds in the entry, in registration order, a later
    // loader's value replacing an earlier one's of the same name.
    void loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                    const NQValue& metadata) const override;

    // The value as the typed resolution sees it: the unresolved value
    // (imports included); a token reference resolved by the owner and
    // converted for the property (once per token value, whatever property
    // asks later); absent when nothing sets it, there is no owner, the token
    // does not resolve or its value does not convert.
    NQValue propertyValueForName(NQStyleClassPropertyName name) const override;
    // The value before token resolution: the own one, else (with imports)
    // the value of the class of this name among the owner's imports.
    NQValue propertyValue(NQStyleClassPropertyName name, bool includingImports) const;
    // The value the owner's imports give for a class of this name.
    NQValue importedPropertyValue(NQStyleClassPropertyName name) const;

    // Whether a value of the class (or of a class it is made of) is a token
    // reference; computed once until the class is redefined.
    bool hasTokenReference() const;

    void replaceDefinitionWithMetadata(const NQValue& metadata) override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The classes (and whether with imports) a lookup has asked already: a
    // class asked again answers nothing, so a lookup ends however the
    // classes refer to each other.
    using Visited = std::set<std::pair<const NQDesignSystemStyleClass*, bool>>;

    virtual NQValue propertyValue(NQStyleClassPropertyName name, bool includingImports,
                                  Visited& visited) const;
    virtual NQValue importedPropertyValue(NQStyleClassPropertyName name, Visited& visited) const;
    // The own values hold a token reference.
    virtual bool computeHasTokenReference() const;
    // What another class's lookup answers, for the kinds made of classes.
    static NQValue valueOf(const NQDesignSystemStyleClass& styleClass, NQStyleClassPropertyName name,
                           bool includingImports, Visited& visited) {
        return styleClass.propertyValue(name, includingImports, visited);
    }
    // The class's own value, without imports or resolution.
    NQValue ownValue(NQStyleClassPropertyName name) const { return NQStyleClass::propertyValueForName(name); }
    // The value that the imported class of that name, as the design system
    // of the class `owned` finds it among its imports, gives.
    static NQValue importedValue(const NQDesignSystemStyleClass& owned, const std::string& name,
                                 NQStyleClassPropertyName property, Visited& visited);

private:
    void forgetHasTokenReference();

    mutable std::mutex _flagMutex;
    mutable std::optional<bool> _cachedHasTokenReference;
};
