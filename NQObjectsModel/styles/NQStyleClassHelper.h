#pragma once

#include "NQFoundation/core/NQRegistry.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/enums/NQObjectType.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQFoundation/ui/NQLayoutDimension.h"
#include "NQObjectsModel/model/NQRegistration.h"
#include "NQObjectsModel/styles/NQColorObject.h"
#include "NQObjectsModel/styles/NQStyleClass.h"
#include "NQObjectsModel/styles/NQStyleClassPropertiesOverrides.h"
#include "NQObjectsModel/styles/NQStyleClassPropertyDefaultResolver.h"
#include "NQObjectsModel/styles/NQStylePropertyRow.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>

class NQCallOptions;
class NQDesignSystemTokenReference;
class NQDesignSystemTokenValue;

// How a candidate of the typed resolution reads as a value of type T: none
// when it is of another kind, and the next source is asked.
template <typename T> struct NQStyleValueOf;

// Any value.
template <> struct NQStyleValueOf<NQValue> {
    static std::optional<NQValue> from(const NQValue& value) {
        return value.isAbsent() ? std::nullopt : std::optional(value);
    }
};
template <> struct NQStyleValueOf<std::string> {
    static std::optional<std::string> from(const NQValue& value) {
        return value.isString() ? std::optional(std::string(value.stringView())) : std::nullopt;
    }
};
// A finite number (a text holding digits is none).
template <> struct NQStyleValueOf<double> {
    static std::optional<double> from(const NQValue& value) {
        const auto number = value.isNumber() ? value.asDouble() : std::nullopt;
        return number && std::isfinite(*number) ? number : std::nullopt;
    }
};
// A one-byte code: a whole number from 0 to 255; a number out of that range
// is no code.
template <> struct NQStyleValueOf<uint8_t> {
    static std::optional<uint8_t> from(const NQValue& value) {
        const auto number = value.isNumber() ? value.asUInt64() : std::nullopt;
        return number && *number <= 255 ? std::optional(static_cast<uint8_t>(*number)) : std::nullopt;
    }
};
template <> struct NQStyleValueOf<bool> {
    static std::optional<bool> from(const NQValue& value) { return value.asBoolean(); }
};
template <> struct NQStyleValueOf<NQColor> {
    static std::optional<NQColor> from(const NQValue& value) { return NQColorObject::colorFromValue(value); }
};
// An object of the class or of a subclass.
template <typename C> struct NQStyleValueOf<std::shared_ptr<C>> {
    static std::optional<std::shared_ptr<C>> from(const NQValue& value) {
        auto object = value.asObjectOf<C>();
        return object ? std::optional(std::move(object)) : std::nullopt;
    }
};

// The base of the property helpers, and the home of the typed resolution and
// of the typed metadata loaders.
//
// A helper is one object (its class object, shared()) whose table of rows
// says where each of its properties comes from in the metadata and how a
// token value converts for it; loading, the set of convertible names and the
// token conversion are the rows', plus the few computations of the helper's
// own. Its typed getters are class operations: one typed resolution of the
// property, then the helper's fallback or computation.
class NQStyleClassHelper {
public:
    using Resolver = std::shared_ptr<NQStyleClassPropertyDefaultResolver>;
    using Overrides = std::shared_ptr<NQStyleClassPropertiesOverrides>;
    template <typename T> using ValidFilter = std::function<bool(const T&)>;

    NQStyleClassHelper(const NQStyleClassHelper&) = delete;
    NQStyleClassHelper& operator=(const NQStyleClassHelper&) = delete;
    virtual ~NQStyleClassHelper() = default;

    // The property helpers by class name, in the order they were registered:
    // the library's (its Registrations.def), then the host's.
    static NQRegistry<const NQStyleClassHelper*>& registry();

    // ---- The helper contract ----

    // The helper's table, in the order its keys are read.
    virtual std::span<const NQStylePropertyRow> rows() const = 0;
    // Reads the metadata (a JSON object; keys exactly as written) with each
    // row's loader and stores what they give under the rows' names, replacing
    // values already there.
    virtual void loadPropertiesValuesByName(NQStyleClassPropertyValues& values, const NQValue& metadata,
                                            NQObjectType styleObjectType) const;
    // The names of the rows with a token conversion; built once.
    const std::set<std::string, std::less<>>& convertibleStyleClassPropertyNames() const;
    // The token's text converted by the first row of that name with a
    // conversion; for any other name the text itself, as a string.
    virtual NQValue convertDesignSystemTokenValue(const NQDesignSystemTokenValue& value,
                                                  NQStyleClassPropertyName property) const;

    // ---- Typed resolution ----

    // The first value of type T (and that the filter, when given, accepts)
    // among: what the overrides answer for the class (which may be none),
    // what the class answers (with its kind's inheritance and token
    // resolution), what the default resolver answers for the class. None
    // when no source gives one.
    template <typename T>
    static std::optional<T> typedProperty(NQStyleClassPropertyName name,
                                          const std::shared_ptr<NQStyleClass>& styleClass,
                                          const Resolver& resolver, const Overrides& overrides = nullptr,
                                          const ValidFilter<T>& validFilter = {}) {
        const auto accepted = [&validFilter](const NQValue& candidate) -> std::optional<T> {
            std::optional<T> value = NQStyleValueOf<T>::from(candidate);
            return value && validFilter && !validFilter(*value) ? std::nullopt : value;
        };
        if (overrides) {
            if (auto value = accepted(overrides->styleClassOverridePropertyValueForName(styleClass, name))) {
                return value;
            }
        }
        if (styleClass) {
            if (auto value = accepted(styleClass->propertyValueForName(name))) {
                return value;
            }
        }
        if (resolver) {
            if (auto value = accepted(resolver->styleClassDefaultPropertyValueForName(styleClass, name))) {
                return value;
            }
        }
        return std::nullopt;
    }

    static std::optional<NQColor> colorProperty(NQStyleClassPropertyName name,
                                                const std::shared_ptr<NQStyleClass>& styleClass,
                                                const Resolver& resolver,
                                                const Overrides& overrides = nullptr,
                                                const ValidFilter<NQColor>& validFilter = {}) {
        return typedProperty(name, styleClass, resolver, overrides, validFilter);
    }
    static std::optional<std::string> stringProperty(NQStyleClassPropertyName name,
                                                     const std::shared_ptr<NQStyleClass>& styleClass,
                                                     const Resolver& resolver,
                                                     const Overrides& overrides = nullptr,
                                                     const ValidFilter<std::string>& validFilter = {}) {
        return typedProperty(name, styleClass, resolver, overrides, validFilter);
    }
    static std::optional<double> numberProperty(NQStyleClassPropertyName name,
                                                const std::shared_ptr<NQStyleClass>& styleClass,
                                                const Resolver& resolver,
                                                const Overrides& overrides = nullptr,
                                                const ValidFilter<double>& validFilter = {}) {
        return typedProperty(name, styleClass, resolver, overrides, validFilter);
    }
    template <typename C>
    static std::shared_ptr<C> objectProperty(NQStyleClassPropertyName name,
                                             const std::shared_ptr<NQStyleClass>& styleClass,
                                             const Resolver& resolver, const Overrides& overrides = nullptr,
                                             const ValidFilter<std::shared_ptr<C>>& validFilter = {}) {
        return typedProperty(name, styleClass, resolver, overrides, validFilter).value_or(nullptr);
    }
    static std::shared_ptr<NQCallOptions> callOptionsProperty(NQStyleClassPropertyName name,
                                                              const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver,
                                                              const Overrides& overrides = nullptr);
    // A one-byte code of a kind whose codes run from 0 to the last; a code
    // beyond it is none, and the next source is asked.
    template <typename Code>
    static std::optional<Code>
    codeProperty(NQStyleClassPropertyName name, const std::shared_ptr<NQStyleClass>& styleClass,
                 const Resolver& resolver, Code last, const Overrides& overrides = nullptr) {
        const auto code =
            typedProperty<uint8_t>(name, styleClass, resolver, overrides, [last](const uint8_t& value) {
                return value <= static_cast<uint8_t>(last);
            });
        return code ? std::optional(static_cast<Code>(*code)) : std::nullopt;
    }
    // The raw value, of any kind; absent when no source gives one.
    static NQValue property(NQStyleClassPropertyName name, const std::shared_ptr<NQStyleClass>& styleClass,
                            const Resolver& resolver, const Overrides& overrides = nullptr,
                            const ValidFilter<NQValue>& validFilter = {}) {
        return typedProperty(name, styleClass, resolver, overrides, validFilter).value_or(NQValue());
    }

    // The class that a property names: the class's own string value, else the
    // default resolver's; none for no name or an empty one (how a theme class
    // says it refers to no class). The name is looked up by the class
    // (referencedStyleClassForName), or without a class in the current
    // model's current style object. No overrides, no filter.
    static std::shared_ptr<NQStyleClass> styleClassProperty(NQStyleClassPropertyName name,
                                                            const std::shared_ptr<NQStyleClass>& styleClass,
                                                            const Resolver& resolver);

    // The filter of lengths: a number that is not negative.
    static bool isLength(const double& value) { return value >= 0; }

    // The four sides (top, right, bottom, left) of the lengths the names
    // resolve to, 0 where none does; the metadata's left and right are the
    // leading and trailing sides, so in a right-to-left layout they are
    // exchanged. Zero, without asking the layout, for no class and no resolver.
    static _nqLayoutQuadDimension
    leadingTrailingQuadDimension(const std::array<NQStyleClassPropertyName, 4>& topRightBottomLeft,
                                 const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver);

    // The resolver of a class's defaults: the class itself when it is its own
    // default resolver (a theme class), else the fallback.
    static Resolver propertyDefaultResolver(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& fallback);

    // ---- Typed metadata loaders ----
    //
    // Every loader: an absent value gives absent; in a design system
    // (DesignSystem) a token reference ("$" and at least one character) gives
    // the reference, unresolved; otherwise the value is converted as told.

    // The text; "(none)" exactly gives "" in a theme (the class refers to no
    // class) and absent elsewhere (the default applies).
    static NQValue loadFilteredNoneReferenceProperty(const NQValue& value, NQObjectType styleObjectType);
    // A colour; a value that is no colour gives the null value in a theme (it
    // stops the search up the class chain, and the colour getters skip it) and
    // absent elsewhere.
    static NQValue loadColorProperty(const NQValue& value, NQObjectType styleObjectType);
    // The name of the object of that type the value refers to.
    static NQValue loadObjectReferenceProperty(NQObjectType objectType, const NQValue& value,
                                               NQObjectType styleObjectType);
    static NQValue loadUnsignedIntegerProperty(const NQValue& value, NQObjectType styleObjectType);
    static NQValue loadFloatProperty(const NQValue& value, NQObjectType styleObjectType);
    static NQValue loadFloatRoundedToScreenScaleProperty(const NQValue& value, NQObjectType styleObjectType);
    static NQValue loadMeasureNumberProperty(const NQValue& value, NQObjectType styleObjectType);
    static NQValue loadStringProperty(const NQValue& value, NQObjectType styleObjectType);
    static NQValue loadNonEmptyStringProperty(const NQValue& value, NQObjectType styleObjectType);
    // A Boolean; the default for a present value that reads as none.
    static NQValue loadBoolProperty(const NQValue& value, NQObjectType styleObjectType,
                                    bool defaultValue = false);

    // A value the parser reads (a keyword as its code, a number unchanged).
    template <NQValue (*Parse)(const NQValue&)>
    static NQValue loadParsedProperty(const NQValue& value, NQObjectType styleObjectType) {
        return value.isAbsent() ? NQValue() : loadDesignSystemToken(value, styleObjectType, Parse);
    }

    // The reference a value writes: a string of "$" and at least one
    // user-perceived character, named by the rest; none for anything else.
    static std::shared_ptr<NQDesignSystemTokenReference>
    parseDesignSystemTokenReference(const NQValue& value);
    // The reference, whatever the style object; absent when the value is none.
    static NQValue loadDesignSystemToken(const NQValue& value);
    // In a design system the reference a value writes; otherwise what the
    // loader gives for the value (absent too), or absent without a loader.
    static NQValue loadDesignSystemToken(const NQValue& value, NQObjectType styleObjectType,
                                         const std::function<NQValue(const NQValue&)>& notTokenLoader);
    // "(none)" gives "" in a theme and none elsewhere; any other text stays.
    static std::optional<std::string> filterNoneReference(const std::optional<std::string>& text,
                                                          NQObjectType styleObjectType);
    // The token conversion of a property naming a class: the token's text,
    // absent for "(none)" (no class).
    static NQValue classNameFromTokenText(std::string_view tokenText);

protected:
    NQStyleClassHelper() = default;

    // The values the rows' loaders gave, in row order, before any is stored:
    // where a helper's properties depend on each other (the border's corner
    // radii) it changes them here. The base keeps them.
    virtual void combineLoadedValues(std::span<NQValue> loaded) const;

    // The wrapper rule of every helper interface: none without a class and a
    // resolver; the class itself when it answers the interface and no other
    // resolver is given; none for a class that is its own default resolver
    // but does not answer the interface; otherwise a new wrapper of the two.
    template <typename Interface, typename Wrapper>
    static std::shared_ptr<Interface> styleClassWithInterface(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver) {
        if (!styleClass && !resolver) {
            return nullptr;
        }
        if (styleClass && (!resolver || isSameObject(*styleClass, *resolver))) {
            if (auto own = std::dynamic_pointer_cast<Interface>(styleClass)) {
                return own;
            }
            if (dynamic_cast<const NQStyleClassPropertyDefaultResolver*>(styleClass.get())) {
                return nullptr;
            }
        }
        return std::make_shared<Wrapper>(styleClass, resolver);
    }

private:
    static bool isSameObject(const NQStyleClass& styleClass,
                             const NQStyleClassPropertyDefaultResolver& resolver);

    mutable std::once_flag _convertibleNamesOnce;
    mutable std::set<std::string, std::less<>> _convertibleNames;
};

// Defines the registration of a property helper (its class object under its
// class name), to be named in the folder's Registrations.def.
#define NQ_REGISTER_PROPERTY_HELPER(ClassName)                                                               \
    NQ_REGISTRATION(ClassName) {                                                                             \
        NQStyleClassHelper::registry().add(#ClassName, &ClassName::shared());                                \
    }
