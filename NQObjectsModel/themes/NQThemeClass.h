#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyDefaultResolver.h"
#include "NQObjectsModel/styles/NQStyleClassWithResolver.h"
#include "NQObjectsModel/themes/NQThemeClassKind.h"
#include "NQObjectsModel/themes/NQThemeClassType.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQDesignSystemTokenValue;
class NQTheme;

// What a kind's class declares: its class name, the constructors of the
// kind it derives from, and its row (defined in its source), which it
// answers as its kind.
#define NQ_THEME_CLASS_KIND(ClassName, SuperKind)                                                            \
    NQ_OBJECT_CLASS(ClassName)                                                                               \
    using SuperKind::SuperKind;                                                                              \
    static const NQThemeClassKind& themeClassKind();                                                         \
    const NQThemeClassKind& kind() const override {                                                          \
        return themeClassKind();                                                                             \
    }

// A style class of a theme, of one of a fixed set of kinds (its kind's row,
// NQThemeClassKind), and the root of every kind. Theme classes form a tree:
// a class holds named sub-classes, which inherit every property value they
// do not set themselves; a top-level class belongs to its theme. Each class
// is its own default resolver, answering its kind's defaults (the root has
// none), and so answers the getters of the helper interfaces its kind
// carries with itself as class and resolver. Archived, after the style class, under
// "themeSubClassesByName.nq" (only when it has sub-classes); the archive keeps each class's class, so that
// kinds sharing a code stay apart.
class NQThemeClass : public NQStyleClass,
                     public NQStyleClassPropertyDefaultResolver,
                     public virtual NQStyleClassWithResolver {
public:
    NQ_OBJECT_CLASS(NQThemeClass)

    // What the kinds' class-level getters resolve defaults with.
    using Resolver = std::shared_ptr<NQStyleClassPropertyDefaultResolver>;
    // Direct sub-classes by name as written (case counts).
    using SubClasses = std::map<std::string, std::shared_ptr<NQThemeClass>, std::less<>>;

    // The empty instance that an archive fills.
    NQThemeClass() = default;
    explicit NQThemeClass(std::string name) : NQStyleClass(std::move(name)) {}
    NQThemeClass(std::string name, NQStyleClassPropertyValues propertiesValuesByName)
        : NQStyleClass(std::move(name), std::move(propertiesValuesByName)) {}

    // ---- Kind ----

    static const NQThemeClassKind& themeClassKind();
    // The row of the class's kind; a class derived from a kind without a row
    // of its own answers that kind's.
    virtual const NQThemeClassKind& kind() const { return themeClassKind(); }
    NQThemeClassType type() const { return kind().type; }
    // The kind's full name; empty for a kind without one.
    std::string_view defautlThemeClassName() const { return kind().fullName; }

    // A class of the kind, named, with the values its kind reads from a theme
    // document entry and a sub-class for each entry of its "Styles" (a list;
    // one entry counts as a list of one) that is a JSON object with a text
    // "Name", made by themeSubClassClassForFullName and read the same way; a
    // later sub-class replaces an earlier one of the same name. Absent
    // metadata makes a class without values and sub-classes.
    template <typename Kind>
    static std::shared_ptr<NQThemeClass> make(std::string name, const NQValue& metadata) {
        return NQStyleClass::withMetadata<Kind>(std::move(name), metadata);
    }
    // The row of a kind that is only ever a sub-class (never made from a
    // top-level entry, no required sub-classes, no properties of its own
    // beyond those of the kind it derives from).
    template <typename Kind, typename SuperKind>
    static NQThemeClassKind subKindRow(std::string_view fullName, NQThemeClassType type,
                                       std::span<const NQThemeClassDefault> defaults = {}) {
        return {.className = Kind::staticClassName(),
                .superKind = SuperKind::staticClassName(),
                .fullName = fullName,
                .type = type,
                .make = &make<Kind>,
                .defaults = defaults};
    }
    // The class of the kind named with its full name, without values and sub-classes.
    static std::shared_ptr<NQThemeClass> withKind(const NQThemeClassKind& kind);
    // A class of the kind holding the values and the sub-classes (a later
    // one replaces an earlier one of the same name), each of which gets the
    // new class as owner.
    template <typename Kind = NQThemeClass>
    static std::shared_ptr<Kind> create(std::string name, NQStyleClassPropertyValues propertiesValuesByName,
                                        const std::vector<std::shared_ptr<NQThemeClass>>& subClasses) {
        auto themeClass = std::make_shared<Kind>(std::move(name), std::move(propertiesValuesByName));
        themeClass->adoptSubClasses(subClasses);
        return themeClass;
    }

    // What makes classes of this one's own class: its kind's, or the host's
    // for a class registered there; else the nearest kind's it derives from.
    NQThemeClassKind::Make classMaker() const;
    // The kind of class to make for a sub-class entry of that name: the
    // sub-kind of that full name (compared exactly) when this class is
    // exactly of its kind, else a class of this one's own class.
    NQThemeClassKind::Make themeSubClassClassForFullName(std::string_view name) const;
    // The kinds of the sub-classes this class must hold: its kind's, when it
    // is exactly of its kind and named exactly with its kind's full name;
    // otherwise none.
    std::vector<const NQThemeClassKind*> newRequiredSubClassesClassesArray() const;

    // ---- Tree ----

    // The owner when it is a theme class; none for a top-level class.
    std::shared_ptr<NQThemeClass> parentThemeClass() const;
    std::shared_ptr<NQStyleClass> parentClass() const override;
    // The owner when it is a style object, else the parent class's; none
    // when the chain reaches neither (or loops back on itself).
    std::shared_ptr<NQStyleKBObject> styleKBObject() const override;
    // The style object when it is a theme.
    std::shared_ptr<NQTheme> theme() const;
    // Whether the class is its theme's default class of its name.
    bool isDefaultThemeClass() const;
    // A default class refers, by the names of its defaults, to its theme's
    // other default classes; any other reference is to the class of that
    // name in the style object.
    std::shared_ptr<NQStyleClass> referencedStyleClassForName(const std::string& referencedName,
                                                              bool nameFromDefault) const override;

    // Empty when the class has none.
    const SubClasses& themeSubClassesByName() const { return _themeSubClassesByName; }
    // The direct sub-class under exactly that name, or none.
    std::shared_ptr<NQThemeClass> themeSubClassForName(std::string_view name) const;
    // Stores the class under its name, replacing one of the same name; its
    // owner is left as it was. None is ignored. A class that is this one, or
    // that holds this one anywhere below it, is refused with an error and
    // nothing changes.
    std::optional<NQError> addSubclass(const std::shared_ptr<NQThemeClass>& subClass);
    // Makes each required sub-class (newRequiredSubClassesClassesArray) that
    // is not stored under its kind's full name, owned by this class and with
    // its own required sub-classes; existing sub-classes stay as they are.
    void addRequiredSubClasses();

    // ---- Values ----

    // The class's own value, else the nearest parent class's.
    NQValue propertyValueForName(NQStyleClassPropertyName name) const override;
    // The same, or the class's own value alone when recursive is false.
    NQValue propertyValueForName(NQStyleClassPropertyName name, bool recursive) const;
    NQValue ownPropertyValueForName(NQStyleClassPropertyName name) const override;
    // Whether neither the class nor any parent class sets a value.
    bool hasAllPropertiesDefault() const override { return hasAllPropertiesDefault(true); }
    // The same, or for the class alone when recursive is false.
    bool hasAllPropertiesDefault(bool recursive) const;

    // The default of the kind's rows (the nearest kind with a row of the
    // name); the root has none.
    NQValue styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                  NQStyleClassPropertyName name) const override;
    // The class itself.
    std::shared_ptr<NQStyleClassPropertyDefaultResolver> propertyDefaultResolver() const override;

    // ---- Loading ----

    // The style class's loading, then, for a JSON object, the kind's own
    // properties (loadClassSpecificPropertiesValuesByName, as a theme's),
    // then the property groups of its kind and of every kind it derives
    // from, the root's first, each as a theme's.
    void loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                    const NQValue& metadata) const override;
    // Adds the own properties of the kind (or of the nearest kind it derives
    // from that has some) read from the metadata; the root reads none.
    virtual void loadClassSpecificPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                                         const NQValue& metadata,
                                                         NQObjectType styleObjectType) const;
    // The kind's own properties whose design-system token values it
    // converts (a design-system class reads them too); the root has none.
    virtual const std::set<std::string, std::less<>>& convertibleStyleClassSpecificPropertyNames() const;
    // A token value converted for one of the kind's own properties; the root
    // gives the token's text.
    virtual NQValue
    convertDesignSystemTokenValueForClassSpecificProperty(const NQDesignSystemTokenValue& value,
                                                          NQStyleClassPropertyName property) const;
    // Reloads the values from the metadata, then each "Styles" entry naming
    // a direct sub-class exactly replaces that sub-class's definition; no
    // sub-class is made or removed.
    void replaceDefinitionWithMetadata(const NQValue& metadata) override;

    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // No object when the sub-classes are not a dictionary of theme classes;
    // the class is the owner of each.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    void initWithMetadata(const NQValue& metadata) override;
    // None for a sub-class: its parent class makes itself the owner of its
    // sub-classes when decoded. (A sub-class that a theme's dictionary holds
    // can come first in the archive; decoding its owner there would decode a
    // class that holds it while it is still being decoded.)
    std::shared_ptr<NQObject> archivedParentMember() const override;

private:
    // Stores the classes as sub-classes (a later one replaces an earlier one
    // of the same name) and makes this class their owner.
    void adoptSubClasses(const std::vector<std::shared_ptr<NQThemeClass>>& subClasses);
    bool isExactlyOfItsKind() const { return className() == kind().className; }

    SubClasses _themeSubClassesByName;
};
