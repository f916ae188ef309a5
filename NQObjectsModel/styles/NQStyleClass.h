#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQObjectsModel/model/NQNamedElement.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyName.h"
#include "NQObjectsModel/styles/NQStyleClassProvider.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class NQStyleKBObject;

// The values of a style class by internal property name: strings, numbers,
// Booleans, colours (NQColorObject), token references, call options, or the
// null value a theme stores for a value set explicitly to nothing.
using NQStyleClassPropertyValues = std::map<std::string, NQValue, std::less<>>;

// A named set of property values that the user interface applies to a
// control; the base of theme classes and design-system style classes. It
// holds the values the metadata set (a property without a value is not set)
// and knows its owner weakly. Each kind reads its values from metadata
// through its loading hook; the property helpers turn them into typed values.
// Archived under "name.nq", "parentMember.nq" (conditional) and
// "propertiesValuesByName.nq".
class NQStyleClass : public NQNamedElement, public virtual NQStyleClassProvider {
public:
    NQ_OBJECT_CLASS(NQStyleClass)

    // The empty instance that an archive fills.
    NQStyleClass() = default;
    NQStyleClass(std::string name, NQStyleClassPropertyValues propertiesValuesByName);
    explicit NQStyleClass(std::string name) : NQStyleClass(std::move(name), {}) {}

    // A class of the kind, named, with the values its loading hook reads from
    // the metadata (a JSON object; anything else gives no values). The kind is
    // made from its name alone.
    template <typename Kind>
    static std::shared_ptr<Kind> withMetadata(std::string name, const NQValue& metadata) {
        auto styleClass = std::make_shared<Kind>(std::move(name));
        static_cast<NQStyleClass&>(*styleClass).initWithMetadata(metadata);
        return styleClass;
    }

    // Never empty-named: a class always has its name.
    const std::string& name() const { return *NQNamedElement::name(); }

    // ---- Owner ----

    // The style object, or for a sub-class the class, that holds this one.
    std::shared_ptr<NQObject> parentMember() const { return _parentMember.lock(); }
    void setParentMember(const std::shared_ptr<NQObject>& owner) { _parentMember = owner; }
    // The style object the class belongs to; none without one.
    virtual std::shared_ptr<NQStyleKBObject> styleKBObject() const;

    // ---- Values ----

    // The class's own values; empty when it sets none.
    const NQStyleClassPropertyValues& propertiesValuesByName() const { return _propertiesValuesByName; }
    // The value under exactly that name, or absent. The base answers its own
    // values only; kinds add what they inherit or resolve (a theme class its
    // parents' values, a design-system class its token references).
    virtual NQValue propertyValueForName(NQStyleClassPropertyName name) const;
    // The value the class sets itself, without what it inherits from parent classes.
    virtual NQValue ownPropertyValueForName(NQStyleClassPropertyName name) const;
    // The class whose values this one inherits; none in the base.
    virtual std::shared_ptr<NQStyleClass> parentClass() const;
    // Whether the class sets no value of its own.
    virtual bool hasAllPropertiesDefault() const { return _propertiesValuesByName.empty(); }

    // The class another property of this one names: the name looked up in the
    // class's style object, without regard to case (none without one).
    // nameFromDefault tells that the name came from the default resolver
    // rather than from the class, which a default theme class answers from its
    // theme's default classes.
    virtual std::shared_ptr<NQStyleClass> referencedStyleClassForName(const std::string& referencedName,
                                                                      bool nameFromDefault) const;

    // ---- Loading ----

    // The class-level hook: adds to the values what this kind reads from the
    // metadata. The base reads nothing.
    virtual void loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                            const NQValue& metadata) const;
    // Reloads every value from new metadata through the hook; name and owner stay.
    virtual void replaceDefinitionWithMetadata(const NQValue& metadata);

    std::shared_ptr<NQStyleClass> styleClass() const override;

    // The name, ": " and the values, or "nil" without values.
    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // No object without a name, or with values that are no dictionary.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Fills a class just made with the values the hook reads from the metadata.
    virtual void initWithMetadata(const NQValue& metadata);
    // The owner the archive keeps under "parentMember.nq": the owner, unless
    // the kind restores it some other way.
    virtual std::shared_ptr<NQObject> archivedParentMember() const { return parentMember(); }

private:
    std::weak_ptr<NQObject> _parentMember;
    NQStyleClassPropertyValues _propertiesValuesByName;
};
