/*
 * Describes the animation kind: its row, its defaults and how its width, height, type identifier
 * and registered extra properties are read. One dimension text becomes two stored properties, a
 * number and a unit, which the getters join again. Design-system loading may store a token
 * reference instead, and the token rows later convert the token's text into the half that a
 * property needs. Extra property names live in a process-wide registry guarded by a mutex and are
 * consulted while metadata is loaded, so a name has to be registered before the metadata that uses
 * it.
 */
#include "NQObjectsModel/themes/NQThemeClassAnimation.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQStyleClassHelper.h"

#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <set>

NQ_REGISTER_CODING_CLASS(NQThemeClassAnimation)
NQ_REGISTER_THEME_CLASS_KIND(NQThemeClassAnimation)

namespace {

using Helper = NQStyleClassHelper;
using Default = NQThemeClassDefault;

// What a design system's dimension text parses to when it is no dimension.
constexpr _nqLayoutDimension noDimension{std::numeric_limits<double>::min(), NQLayoutDimensionUnit::Point};

// Ties the single metadata key of a dimension to the two properties it fills and to the fallback
// for both, so that width and height share the same code.
struct DimensionNames {
    NQStyleClassPropertyName value;
    NQStyleClassPropertyName unit;
    std::string_view metadataKey;
    _nqLayoutDimension defaultDimension;
};

// A namespace-level constant, since the default functions below take it by reference as a template
// argument, which needs static storage.
constexpr DimensionNames widthNames{NQStyleClassPropertyNameAnimationWidthValue,
                                    NQStyleClassPropertyNameAnimationWidthUnit, "qv_width_withPercentage",
                                    NQThemeClassAnimation::defaultWidth()};
constexpr DimensionNames heightNames{NQStyleClassPropertyNameAnimationHeightValue,
                                     NQStyleClassPropertyNameAnimationHeightUnit, "qv_height_withPercentage",
                                     NQThemeClassAnimation::defaultHeight()};

NQValue unitValue(NQLayoutDimensionUnit unit) {
    // Stored as a plain unsigned integer; dimensionFromStyleClass reads it back as uint8_t and
    // casts it to the enum, so both ends must agree on that width.
    return NQValue::unsignedInteger(static_cast<uint8_t>(unit));
}

// The token's text as a dimension's value or unit; absent for no dimension.
template <bool Unit> NQValue dimensionToken(std::string_view tokenText) {
    if (tokenText.empty()) {
        return NQValue();
    }
    const _nqLayoutDimension dimension = NQLayoutDimensionFromStringWithDefault(tokenText, noDimension);
    // Comparing the value alone is enough to recognise the marker. It is the smallest positive
    // normal double, not zero, so a dimension of 0 still counts as a dimension.
    if (dimension.value == noDimension.value) {
        return NQValue();
    }
    // Both instances parse the same text. For a text that parses to the number 50, the false one
    // answers 50 and the true one answers the unit.
    return Unit ? unitValue(dimension.unit) : NQValue::real(dimension.value);
}

// Fills the loading slot of the token rows. The loading override of AnimationProperties does the
// reading, because one text sets two properties and the extra names depend on the type.
NQValue noLoad(const NQValue&, NQObjectType) {
    return NQValue();
}

// Each dimension's value and unit, and the type identifier (as itself).
constexpr NQStylePropertyRow tokenRows[] = {
    {NQStyleClassPropertyNameAnimationWidthValue, "qv_width_withPercentage", &noLoad, &dimensionToken<false>},
    {NQStyleClassPropertyNameAnimationWidthUnit, "qv_width_withPercentage", &noLoad, &dimensionToken<true>},
    {NQStyleClassPropertyNameAnimationHeightValue, "qv_height_withPercentage", &noLoad,
     &dimensionToken<false>},
    {NQStyleClassPropertyNameAnimationHeightUnit, "qv_height_withPercentage", &noLoad, &dimensionToken<true>},
    {NQStyleClassPropertyNameAnimationTypeIdentifier, "idAnimationType", &noLoad, &NQStyleTokenText},
};

std::mutex& registryMutex() {
    // A function-local static is built on first use, and safely under threads, so names can be
    // registered during static initialization in whatever order the sources run.
    static std::mutex mutex;
    return mutex;
}

// Callers must hold registryMutex for as long as they use the returned reference; the function
// does not lock by itself.
std::map<std::string, std::set<std::string>, std::less<>>& registeredNames() {
    static std::map<std::string, std::set<std::string>, std::less<>> names;
    return names;
}

// The names registered for the type; for none, those of every type.
std::vector<std::string> extensionPropertiesNames(const std::optional<std::string_view>& typeIdentifier) {
    // The names are copied out under the lock, which is released on return, so the caller reads
    // metadata without holding it. With "a" registered for x and y, and "b" for y and z, type "a"
    // gives x and y, no type gives x, y and z once each, and an unregistered type gives an empty
    // list.
    std::scoped_lock lock(registryMutex());
    std::set<std::string> names;
    for (const auto& [type, registered] : registeredNames()) {
        if (!typeIdentifier || type == *typeIdentifier) {
            names.insert(registered.begin(), registered.end());
        }
    }
    return {names.begin(), names.end()};
}

// The animation kind's own properties: the dimensions (two values each),
// the type identifier and the further properties registered for the type.
// Loaded as a whole, so rows serve only the token conversions.
class AnimationProperties final : public NQStyleClassHelper {
public:
    std::span<const NQStylePropertyRow> rows() const override { return tokenRows; }

    void loadPropertiesValuesByName(NQStyleClassPropertyValues& values, const NQValue& metadata,
                                    NQObjectType styleObjectType) const override {
        for (const DimensionNames& names : {widthNames, heightNames}) {
            // A missing or empty text stores neither half, which leaves the dimension to a parent
            // class or to the kind's defaults.
            if (auto text = NQUtilities::nonEmptyStringFromObject(metadata[names.metadataKey])) {
                loadDimension(values, *text, names, styleObjectType);
            }
        }
        const auto identifier = NQUtilities::stringFromObject(metadata["idAnimationType"]);
        if (!identifier) {
            // Without a type identifier the registered extra properties are not read either, even
            // if the metadata holds them.
            return;
        }
        // A view into identifier, which stays alive and unchanged until the end of the function;
        // stored holds the text separately and can be replaced and moved.
        std::optional<std::string_view> type = *identifier;
        NQValue stored = NQValue::string(*identifier);
        if (styleObjectType == NQObjectType::DesignSystem) {
            if (NQValue reference = Helper::loadDesignSystemToken(stored)) {
                // The type is known only once the token resolves: every type's names count.
                stored = std::move(reference);
                type.reset();
            }
        }
        // Stored before the extra names are read, so the check below also protects the identifier
        // and the dimensions from an extra name that equals theirs.
        values.insert_or_assign(std::string(NQStyleClassPropertyNameAnimationTypeIdentifier),
                                std::move(stored));
        for (const std::string& name : extensionPropertiesNames(type)) {
            // Extra values are taken as the metadata gives them, with no conversion or token
            // lookup. A name the metadata lacks is skipped, and a value that is already there
            // wins.
            if (NQValue value = metadata[name]; !value.isAbsent() && !values.contains(name)) {
                values.insert_or_assign(name, std::move(value));
            }
        }
    }

private:
    static void loadDimension(NQStyleClassPropertyValues& values, const std::string& text,
                              const DimensionNames& names, NQObjectType styleObjectType) {
        const bool designSystem = styleObjectType == NQObjectType::DesignSystem;
        if (designSystem) {
            if (NQValue reference = Helper::loadDesignSystemToken(NQValue::string(text))) {
                // Both properties get the same reference, since the token's text carries number
                // and unit together. It is copied first and moved second; the other order would
                // store an emptied reference.
                values.insert_or_assign(std::string(names.value), reference);
                values.insert_or_assign(std::string(names.unit), std::move(reference));
                return;
            }
        }
        const _nqLayoutDimension dimension =
            NQLayoutDimensionFromStringWithDefault(text, designSystem ? noDimension : names.defaultDimension);
        if (designSystem && dimension.value == noDimension.value) {
            return;
        }
        values.insert_or_assign(std::string(names.value), NQValue::real(dimension.value));
        values.insert_or_assign(std::string(names.unit), unitValue(dimension.unit));
    }
};

// A default function receives only the style class, so the dimension it answers for is fixed as a
// template argument.
template <const DimensionNames& Names> NQValue defaultValue(const std::shared_ptr<NQStyleClass>&) {
    return NQValue::real(Names.defaultDimension.value);
}
template <const DimensionNames& Names> NQValue defaultUnit(const std::shared_ptr<NQStyleClass>&) {
    return unitValue(Names.defaultDimension.unit);
}

// The type identifier has no row here, so an animation class without one has no default type from
// this table.
constexpr NQThemeClassDefault defaults[] = {
    {NQStyleClassPropertyNameAnimationWidthValue, &defaultValue<widthNames>},
    {NQStyleClassPropertyNameAnimationWidthUnit, &defaultUnit<widthNames>},
    {NQStyleClassPropertyNameAnimationHeightValue, &defaultValue<heightNames>},
    {NQStyleClassPropertyNameAnimationHeightUnit, &defaultUnit<heightNames>},
};

_nqLayoutDimension dimensionFromStyleClass(const DimensionNames& names,
                                           const std::shared_ptr<NQStyleClass>& styleClass,
                                           const Helper::Resolver& resolver,
                                           _nqLayoutDimension unresolvedDefault) {
    const auto value = Helper::numberProperty(names.value, styleClass, resolver);
    // The unit is looked up only when there is a number, and the two are used together or not at
    // all. A number 50 without a unit gives the caller's whole fallback, not 50 combined with the
    // fallback's unit.
    const auto unit = value ? Helper::typedProperty<uint8_t>(names.unit, styleClass, resolver) : std::nullopt;
    return unit ? _nqLayoutDimension{*value, static_cast<NQLayoutDimensionUnit>(*unit)} : unresolvedDefault;
}

} // namespace

const NQThemeClassKind& NQThemeClassAnimation::themeClassKind() {
    // Static as well, because the row keeps a pointer to it for the rest of the run.
    static const AnimationProperties properties;
    static const NQThemeClassKind kind{.className = staticClassName(),
                                       .superKind = NQThemeClass::staticClassName(),
                                       .fullName = NQThemeClassAnimationFullName,
                                       .type = NQThemeClassType::Animation,
                                       .make = &make<NQThemeClassAnimation>,
                                       .madeFromTopLevelEntry = true,
                                       .requiredTopLevel = true,
                                       .ownProperties = &properties,
                                       .defaults = defaults};
    return kind;
}

void NQThemeClassAnimation::registerExtensionPropertiesNames(const std::vector<std::string>& names,
                                                             std::string_view typeIdentifier) {
    // Returns before the registry is touched, so an empty list does not create an entry for the
    // type.
    if (names.empty()) {
        return;
    }
    std::scoped_lock lock(registryMutex());
    // Calls for the same type add up and repeated names collapse in the set: registering x and y,
    // then y and z, leaves x, y and z. Values loaded earlier are not read again.
    auto& registered = registeredNames()[std::string(typeIdentifier)];
    registered.insert(names.begin(), names.end());
}

std::optional<std::string>
NQThemeClassAnimation::typeIdentifierFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                    const Resolver& resolver) {
    // The last argument accepts only non-empty text, so an empty identifier is not answered as a
    // type.
    return Helper::stringProperty(NQStyleClassPropertyNameAnimationTypeIdentifier, styleClass, resolver,
                                  nullptr, [](const std::string& identifier) { return !identifier.empty(); });
}

// The fallback is used only when number and unit do not both resolve; with a resolver that knows
// the animation defaults, those answer first.
_nqLayoutDimension NQThemeClassAnimation::widthFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                                              const Resolver& resolver,
                                                              _nqLayoutDimension unresolvedDefault) {
    return dimensionFromStyleClass(widthNames, styleClass, resolver, unresolvedDefault);
}

_nqLayoutDimension
NQThemeClassAnimation::heightFromStyleClass(const std::shared_ptr<NQStyleClass>& styleClass,
                                            const Resolver& resolver, _nqLayoutDimension unresolvedDefault) {
    return dimensionFromStyleClass(heightNames, styleClass, resolver, unresolvedDefault);
}

std::optional<std::string> NQThemeClassAnimation::typeIdentifier() const {
    // Passes this class as its own resolver, so the lookup covers its value, its parent classes
    // and then its kind's defaults.
    return typeIdentifierFromStyleClass(styleClass(), propertyDefaultResolver());
}

_nqLayoutDimension NQThemeClassAnimation::width() const {
    // The same default is in the kind's table, so the argument matters only if the resolver gives
    // no complete dimension.
    return widthFromStyleClass(styleClass(), propertyDefaultResolver(), defaultWidth());
}

_nqLayoutDimension NQThemeClassAnimation::height() const {
    return heightFromStyleClass(styleClass(), propertyDefaultResolver(), defaultHeight());
}
