#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/themes/NQThemeClassDefault.h"
#include "NQObjectsModel/themes/NQThemeClassType.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NQStyleClassHelper;
class NQThemeClass;

// One kind of theme class: what every class of the kind answers about its
// kind, how to make one, what it reads from a theme document and its
// defaults. Loading, defaults and token conversion are the rows' (see
// NQThemeClass); a kind's class adds only its thin named getters. A kind's class gives its row with
//     static const NQThemeClassKind& themeClassKind();
// and answers it from kind(), so that a class derived from a kind without a
// row of its own answers that kind's. The library's rows are a fixed table,
// filled at initialisation from the folder's Registrations.def (one
// NQ_REGISTER_THEME_CLASS_KIND row per kind; the kinds every theme holds are
// listed in the order a theme makes them). A host adds kinds of its own to
// the host registry; they are made only for a top-level entry that names
// them (see hostKindForEntry). Kinds are told apart by class, never by code.
struct NQThemeClassKind {
    // A class of the kind, named, with what the kind reads from the metadata
    // (a theme document entry; absent makes a class with no values and no
    // sub-classes).
    using Make = std::shared_ptr<NQThemeClass> (*)(std::string name, const NQValue& metadata);
    // The helper of a property group the kind's classes carry.
    using PropertyGroup = const NQStyleClassHelper& (*)();
    template <typename Helper> static const NQStyleClassHelper& group() { return Helper::shared(); }

    // The kind's class.
    std::string_view className;
    // The class of the kind this one derives from; empty for the root.
    std::string_view superKind;
    // The name of the kind's top-level class in a theme document and of its
    // default class; empty for a kind without one.
    std::string_view fullName;
    NQThemeClassType type;
    Make make;
    // A top-level entry named fullName in a theme document makes a class of this kind.
    bool madeFromTopLevelEntry = false;
    // Every theme holds a class of this kind, made when its document has none.
    bool requiredTopLevel = false;
    // The kinds (by class) of the sub-classes that the class named fullName
    // always holds, in order; a sub-class entry named with one's full name
    // makes a class of that kind.
    std::span<const std::string_view> requiredSubKinds = {};
    // The kind's own properties, read before the groups (rows of a helper
    // that is not among the registered property groups); none: those of the
    // kind it derives from.
    const NQStyleClassHelper* ownProperties = nullptr;
    // The groups this kind adds to those of the kind it derives from, in the
    // order they are read.
    std::span<const PropertyGroup> propertyGroups = {};
    // The kind's defaults; a name without a row is the derived-from kind's.
    std::span<const NQThemeClassDefault> defaults = {};

    // The library's kinds by class name, in table order.
    static NQRegistry<const NQThemeClassKind*>& library();
    // The host's kinds by class name.
    static NQRegistry<const NQThemeClassKind*>& host();

    // The kind of that class: the library's, else the host's; none when neither has it.
    static const NQThemeClassKind* forClassName(std::string_view className);
    // The library kind that a top-level entry of exactly that name makes; none for another name.
    static const NQThemeClassKind* forTopLevelEntry(std::string_view name);
    // The host kind for a top-level entry that names no library kind: the
    // one registered as the name followed by "ThemeClass", else as "QV", the
    // name and "ThemeClass"; none when neither is registered.
    static const NQThemeClassKind* hostKindForEntry(std::string_view name);
    // The library kinds of which every theme holds a class, in table order.
    static std::vector<const NQThemeClassKind*> requiredTopLevelKinds();

    // This kind, then each kind it derives from, nearest first; a chain of
    // kinds that loops back on itself ends the walk.
    std::vector<const NQThemeClassKind*> lineage() const;
    // Whether this kind is the kind of that class or derives from it.
    bool isKindOf(std::string_view kindClassName) const;
    // The own properties of the nearest kind of the lineage that has them, or none.
    const NQStyleClassHelper* classSpecificProperties() const;
    // The groups of the whole lineage, the root's first.
    std::vector<const NQStyleClassHelper*> allPropertyGroups() const;
    // The default of the nearest kind of the lineage with a row of that name;
    // absent without one.
    NQValue defaultValue(const std::shared_ptr<NQStyleClass>& styleClass,
                         NQStyleClassPropertyName name) const;
};

// Defines the registration of a library kind, to be named in the folder's
// Registrations.def.
#define NQ_REGISTER_THEME_CLASS_KIND(ClassName)                                                              \
    NQ_REGISTRATION(ClassName) {                                                                             \
        NQThemeClassKind::library().add(std::string(ClassName::staticClassName()),                           \
                                        &ClassName::themeClassKind());                                       \
    }
