/*
 * Builds, searches and archives a tree of named theme classes, where a class without a value of
 * its own takes the nearest parent's. Loading picks a maker for a named entry from the kind's row,
 * makes the sub-class, then stores it and sets its owner. Owner links are the way up, used for
 * values and for finding the style object; the map of sub-classes is the way down. Loading,
 * completing and decoding set both, while addSubclass leaves the owner link to its caller. Setting
 * the owner uses shared_from_this, so a class must be held by a shared pointer before it takes
 * sub-classes.
 */
#include "NQObjectsModel/themes/NQThemeClass.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenValue.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/themes/NQTheme.h"

#include <set>

NQ_REGISTER_CODING_CLASS(NQThemeClass)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClass)

namespace {

// Written and read under this one key. With another spelling, initWithCoder would not find the
// sub-classes of existing archives and would still succeed, leaving the class without them.
constexpr std::string_view themeSubClassesByNameKey = "themeSubClassesByName.nq";

// Visits the class, then each parent class, nearest first, until the visit
// answers true; a chain that comes back to a class already visited ends.
template <typename Visit> bool anyUpTheChain(const NQThemeClass& start, Visit visit) {
    std::set<const NQThemeClass*> visited;
    // Owns the class that current points to, since parentThemeClass answers a new shared pointer
    // that nothing else in the loop holds.
    std::shared_ptr<NQThemeClass> parent;
    for (const NQThemeClass* current = &start; current && visited.insert(current).second;
         current = parent.get()) {
        if (visit(*current)) {
            return true;
        }
        parent = current->parentThemeClass();
    }
    return false;
}

// Whether the class is found anywhere below the root, each class visited once.
bool holdsBelow(const NQThemeClass& root, const NQThemeClass* wanted) {
    // The root counts as visited from the start, so a loop that leads back to it does not queue it
    // again. It is still compared with the wanted class when met as somebody's sub-class.
    std::set<const NQThemeClass*> visited{&root};
    std::vector<const NQThemeClass*> pending{&root};
    while (!pending.empty()) {
        const NQThemeClass* current = pending.back();
        pending.pop_back();
        for (const auto& entry : current->themeSubClassesByName()) {
            const NQThemeClass* subClass = entry.second.get();
            if (subClass == wanted) {
                return true;
            }
            if (visited.insert(subClass).second) {
                pending.push_back(subClass);
            }
        }
    }
    return false;
}

// The "Styles" entries that name a class: JSON objects with a text "Name".
template <typename Visit> void forEachNamedEntry(const NQValue& metadata, Visit visit) {
    const NQValue entries = NQUtilities::arrayFromObject(metadata["Styles"]);
    for (const NQValue& entry : entries.items()) {
        if (entry.isDictionary() && entry["Name"].isString()) {
            visit(std::string(entry["Name"].stringView()), entry);
        }
    }
}

} // namespace

// The row is a function-local static, so its address stays the same for the whole run;
// addRequiredSubClasses relies on that when it tells kinds apart by pointer.
const NQThemeClassKind& NQThemeClass::themeClassKind() {
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = {},
                                       .fullName = {},
                                       .type = NQThemeClassType::None,
                                       .make = &make<NQThemeClass>};
    return kind;
}

// An absent value as metadata makes the loading find no values and no "Styles". Required
// sub-classes are not made here: addRequiredSubClasses goes on to complete what this returns.
std::shared_ptr<NQThemeClass> NQThemeClass::withKind(const NQThemeClassKind& kind) {
    return kind.make(std::string(kind.fullName), NQValue());
}

// Example: a class exactly of its kind, whose row requires a sub-kind with full name "x", makes an
// entry "x" with that sub-kind's maker and an entry "y" with its own. A class derived from the
// kind uses its own maker for both.
NQThemeClassKind::Make NQThemeClass::themeSubClassClassForFullName(std::string_view name) const {
    if (isExactlyOfItsKind()) {
        for (std::string_view subKindName : kind().requiredSubKinds) {
            const NQThemeClassKind* subKind = NQThemeClassKind::forClassName(subKindName);
            // A required class name without a registered row is passed over, here and in
            // newRequiredSubClassesClassesArray.
            if (subKind && subKind->fullName == name) {
                return subKind->make;
            }
        }
    }
    return classMaker();
}

NQThemeClassKind::Make NQThemeClass::classMaker() const {
    // Looks up the object's actual class name first, because kind() alone would answer the row of
    // the kind it derives from and lose the derived class.
    const NQThemeClassKind* ownKind = NQThemeClassKind::forClassName(className());
    return ownKind ? ownKind->make : kind().make;
}

std::vector<const NQThemeClassKind*> NQThemeClass::newRequiredSubClassesClassesArray() const {
    std::vector<const NQThemeClassKind*> required;
    // The name check keeps the requirements to the class that stands for the kind itself; another
    // class of the same kind under a different name gets none.
    if (!isExactlyOfItsKind() || name() != kind().fullName) {
        return required;
    }
    for (std::string_view subKindName : kind().requiredSubKinds) {
        if (const NQThemeClassKind* subKind = NQThemeClassKind::forClassName(subKindName)) {
            required.push_back(subKind);
        }
    }
    return required;
}

std::shared_ptr<NQThemeClass> NQThemeClass::parentThemeClass() const {
    return std::dynamic_pointer_cast<NQThemeClass>(parentMember());
}

std::shared_ptr<NQStyleClass> NQThemeClass::parentClass() const {
    return parentThemeClass();
}

std::shared_ptr<NQStyleKBObject> NQThemeClass::styleKBObject() const {
    std::shared_ptr<NQStyleKBObject> owner;
    anyUpTheChain(*this, [&owner](const NQThemeClass& themeClass) {
        // Each visit overwrites owner, so it ends up null when the last class of the chain is not
        // owned by a style object.
        owner = std::dynamic_pointer_cast<NQStyleKBObject>(themeClass.parentMember());
        return owner != nullptr;
    });
    return owner;
}

std::shared_ptr<NQTheme> NQThemeClass::theme() const {
    return std::dynamic_pointer_cast<NQTheme>(styleKBObject());
}

bool NQThemeClass::isDefaultThemeClass() const {
    const auto owner = theme();
    // Compares identity, not names: another class that shares the name of the theme's default
    // answers false.
    return owner && owner->defaultThemeClassForFullName(name()).get() == this;
}

std::shared_ptr<NQStyleClass> NQThemeClass::referencedStyleClassForName(const std::string& referencedName,
                                                                        bool nameFromDefault) const {
    if (nameFromDefault && isDefaultThemeClass()) {
        const auto owner = theme();
        return owner ? owner->defaultThemeClassForFullName(referencedName) : nullptr;
    }
    return NQStyleClass::referencedStyleClassForName(referencedName, nameFromDefault);
}

std::shared_ptr<NQThemeClass> NQThemeClass::themeSubClassForName(std::string_view name) const {
    const auto found = _themeSubClassesByName.find(name);
    return found == _themeSubClassesByName.end() ? nullptr : found->second;
}

std::optional<NQError> NQThemeClass::addSubclass(const std::shared_ptr<NQThemeClass>& subClass) {
    if (!subClass) {
        return std::nullopt;
    }
    // Keeps the tree free of loops. If A holds B, adding A to B finds B below A and is refused
    // before the map is touched. The first test is needed because holdsBelow looks only beneath
    // its root.
    if (subClass.get() == this || holdsBelow(*subClass, this)) {
        return NQError::defaultNQErrorWithDeveloperDescription(
            "The theme class '" + subClass->name() +
            "' cannot be a sub-class of itself or of a class it holds ('" + name() + "')");
    }
    // The key is the name at this moment; lookups go by the key and do not ask the class for its
    // name again.
    _themeSubClassesByName.insert_or_assign(subClass->name(), subClass);
    return std::nullopt;
}

void NQThemeClass::addRequiredSubClasses() {
    // A host's kinds could require each other in a loop: a kind already
    // being completed further up is not made again below itself.
    std::set<const NQThemeClassKind*> completing;
    // The lambda receives itself as an argument because a lambda cannot name itself in its own
    // body.
    const auto complete = [&completing](NQThemeClass& themeClass, const auto& completeBelow) -> void {
        if (!completing.insert(&themeClass.kind()).second) {
            return;
        }
        for (const NQThemeClassKind* required : themeClass.newRequiredSubClassesClassesArray()) {
            const std::string requiredName(required->fullName);
            // A sub-class already stored is not descended into, so its own required sub-classes
            // are not filled in by this call.
            if (themeClass._themeSubClassesByName.contains(requiredName) || completing.contains(required)) {
                continue;
            }
            // withKind names the class with the kind's full name, which is what lets the recursive
            // call below find that kind's own requirements.
            std::shared_ptr<NQThemeClass> subClass = withKind(*required);
            subClass->setParentMember(themeClass.shared_from_this());
            themeClass._themeSubClassesByName.emplace(requiredName, subClass);
            completeBelow(*subClass, completeBelow);
        }
        // Only kinds on the current path block each other. Taking this one out again lets the same
        // kind be made in a sibling branch.
        completing.erase(&themeClass.kind());
    };
    complete(*this, complete);
}

NQValue NQThemeClass::propertyValueForName(NQStyleClassPropertyName name) const {
    return propertyValueForName(name, true);
}

NQValue NQThemeClass::propertyValueForName(NQStyleClassPropertyName name, bool recursive) const {
    if (!recursive) {
        return ownPropertyValueForName(name);
    }
    NQValue value;
    anyUpTheChain(*this, [&](const NQThemeClass& themeClass) {
        value = themeClass.ownPropertyValueForName(name);
        // Only an absent answer moves on to the parent. If no class of the chain has a value, the
        // last absent answer is returned; kind defaults are not consulted here.
        return !value.isAbsent();
    });
    return value;
}

NQValue NQThemeClass::ownPropertyValueForName(NQStyleClassPropertyName name) const {
    // The qualified call bypasses this class's override, which searches the chain through this
    // very method and would recurse without end.
    return NQStyleClass::propertyValueForName(name);
}

bool NQThemeClass::hasAllPropertiesDefault(bool recursive) const {
    if (!recursive) {
        return propertiesValuesByName().empty();
    }
    return !anyUpTheChain(
        *this, [](const NQThemeClass& themeClass) { return !themeClass.propertiesValuesByName().empty(); });
}

NQValue NQThemeClass::styleClassDefaultPropertyValueForName(const std::shared_ptr<NQStyleClass>& styleClass,
                                                            NQStyleClassPropertyName name) const {
    // Passes the style class on to the kind, since a default may be computed from the class it is
    // asked for.
    return kind().defaultValue(styleClass, name);
}

std::shared_ptr<NQStyleClassPropertyDefaultResolver> NQThemeClass::propertyDefaultResolver() const {
    // The resolver type points to a non-const object while this method is const, hence the cast;
    // the result shares ownership of this class.
    return std::const_pointer_cast<NQThemeClass>(sharedAs<NQThemeClass>());
}

void NQThemeClass::loadPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                              const NQValue& metadata) const {
    // The order matters: a later loader sees what earlier ones stored. The animation kind's
    // registered extension names, for one, do not replace a value already present.
    NQStyleClass::loadPropertiesValuesByName(values, metadata);
    if (!metadata.isDictionary()) {
        return;
    }
    loadClassSpecificPropertiesValuesByName(values, metadata, NQObjectType::Theme);
    for (const NQStyleClassHelper* group : kind().allPropertyGroups()) {
        group->loadPropertiesValuesByName(values, metadata, NQObjectType::Theme);
    }
}

void NQThemeClass::loadClassSpecificPropertiesValuesByName(NQStyleClassPropertyValues& values,
                                                           const NQValue& metadata,
                                                           NQObjectType styleObjectType) const {
    // The object type is handed through unchanged, because a kind's loader may treat the same text
    // differently for a theme and for a design system.
    if (const NQStyleClassHelper* own = kind().classSpecificProperties()) {
        own->loadPropertiesValuesByName(values, metadata, styleObjectType);
    }
}

const std::set<std::string, std::less<>>& NQThemeClass::convertibleStyleClassSpecificPropertyNames() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::set<std::string, std::less<>> none;
    return none;
}

NQValue
NQThemeClass::convertDesignSystemTokenValueForClassSpecificProperty(const NQDesignSystemTokenValue& value,
                                                                    NQStyleClassPropertyName) const {
    return NQValue::string(value.stringValue());
}

void NQThemeClass::initWithMetadata(const NQValue& metadata) {
    NQStyleClass::initWithMetadata(metadata);
    std::vector<std::shared_ptr<NQThemeClass>> subClasses;
    forEachNamedEntry(metadata, [&](std::string name, const NQValue& entry) {
        // The maker is looked up before the name is moved into the new class; the other way round
        // the lookup would see a moved-from string.
        const NQThemeClassKind::Make make = themeSubClassClassForFullName(name);
        subClasses.push_back(make(std::move(name), entry));
    });
    adoptSubClasses(subClasses);
}

void NQThemeClass::replaceDefinitionWithMetadata(const NQValue& metadata) {
    NQStyleClass::replaceDefinitionWithMetadata(metadata);
    // Entries are applied in order, so the last of several with the same name decides. Sub-classes
    // that no entry names keep their definition, and the call goes down the tree through the
    // sub-class's own override.
    forEachNamedEntry(metadata, [&](const std::string& name, const NQValue& entry) {
        if (auto subClass = themeSubClassForName(name)) {
            subClass->replaceDefinitionWithMetadata(entry);
        }
    });
}

void NQThemeClass::adoptSubClasses(const std::vector<std::shared_ptr<NQThemeClass>>& subClasses) {
    for (const auto& subClass : subClasses) {
        if (subClass) {
            // shared_from_this needs an existing shared owner, so this cannot run from a
            // constructor; create calls it only after make_shared.
            subClass->setParentMember(shared_from_this());
            _themeSubClassesByName.insert_or_assign(subClass->name(), subClass);
        }
    }
}

void NQThemeClass::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQStyleClass::encodeWithCoder(coder);
    if (!_themeSubClassesByName.empty()) {
        coder.encodeObjectDictionary(_themeSubClassesByName, themeSubClassesByNameKey);
    }
}

bool NQThemeClass::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQStyleClass::initWithCoder(coder)) {
        return false;
    }
    // encodeWithCoder omits the key for a class without sub-classes, so a missing key is a valid
    // archive, whereas a key that fails to decode rejects the object.
    if (!coder.containsValueForKey(themeSubClassesByNameKey)) {
        return true;
    }
    auto subClasses = coder.decodeObjectDictionary<NQThemeClass, SubClasses>(themeSubClassesByNameKey);
    if (!subClasses) {
        return false;
    }
    _themeSubClassesByName = std::move(*subClasses);
    for (const auto& entry : _themeSubClassesByName) {
        // Restores the links that archivedParentMember kept out of the archive; without them the
        // sub-classes would inherit no values.
        entry.second->setParentMember(shared_from_this());
    }
    return true;
}

std::shared_ptr<NQObject> NQThemeClass::archivedParentMember() const {
    // A top-level class archives its owner, and a class without an owner gives null as well.
    return parentThemeClass() ? nullptr : parentMember();
}
