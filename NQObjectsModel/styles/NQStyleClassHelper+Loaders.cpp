/*
 * Turns raw metadata values into the values a style class stores. The typed loaders go through
 * loadWith, which returns early for an absent value and otherwise lets loadDesignSystemToken try a
 * token reference before the loader's own conversion. Absent as a result leaves the property
 * unset, so that a default can apply. A theme can also store an explicit nothing: an empty string
 * for a class name, the null value for a colour.
 */
#include "NQObjectsModel/styles/NQStyleClassHelper.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQDesignSystemTokenReference.h"
#include "NQObjectsModel/themes/NQThemeHelper.h"

namespace {

constexpr std::string_view noneReference = "(none)";

// The three steps of every loader: absent stays absent, a design system's
// token reference is kept as one, anything else is converted.
template <typename Convert>
NQValue loadWith(const NQValue& value, NQObjectType styleObjectType, Convert convert) {
    // Absent is settled here because loadDesignSystemToken would pass it on to the converter, and
    // loadBoolProperty's converter would turn a missing key into its default.
    return value.isAbsent() ? NQValue()
                            : NQStyleClassHelper::loadDesignSystemToken(value, styleObjectType, convert);
}

NQValue stringValue(const std::optional<std::string>& text) {
    return text ? NQValue::string(*text) : NQValue();
}

} // namespace

std::shared_ptr<NQDesignSystemTokenReference>
NQStyleClassHelper::parseDesignSystemTokenReference(const NQValue& value) {
    const std::string_view text = value.stringView();
    // The text "$" alone has one character and is refused, while "$accent" gives a reference named
    // "accent". Only the first sign is dropped, so "$$a" names "$a".
    if (!value.isString() || !text.starts_with('$') || NQString::characterCount(text) < 2) {
        return nullptr;
    }
    return std::make_shared<NQDesignSystemTokenReference>(std::string(text.substr(1)));
}

NQValue NQStyleClassHelper::loadDesignSystemToken(const NQValue& value) {
    auto reference = parseDesignSystemTokenReference(value);
    return reference ? NQValue::object(std::move(reference)) : NQValue();
}

NQValue
NQStyleClassHelper::loadDesignSystemToken(const NQValue& value, NQObjectType styleObjectType,
                                          const std::function<NQValue(const NQValue&)>& notTokenLoader) {
    // In any other style object, a theme for example, "$accent" is no reference and reaches the
    // loader as ordinary text.
    if (styleObjectType == NQObjectType::DesignSystem) {
        if (NQValue reference = loadDesignSystemToken(value)) {
            return reference;
        }
    }
    return notTokenLoader ? notTokenLoader(value) : NQValue();
}

std::optional<std::string> NQStyleClassHelper::filterNoneReference(const std::optional<std::string>& text,
                                                                   NQObjectType styleObjectType) {
    // An optional without a text compares unequal to the marker, so none passes through here
    // unchanged.
    if (text != noneReference) {
        return text;
    }
    // The empty string counts as a value the class sets: styleClassProperty finds a string, does
    // not ask the default resolver and returns no class. None leaves the property unset, so there
    // the resolver's default is used.
    return styleObjectType == NQObjectType::Theme ? std::optional<std::string>("") : std::nullopt;
}

NQValue NQStyleClassHelper::classNameFromTokenText(std::string_view tokenText) {
    // The design-system type is fixed here, so "(none)" becomes absent and not the empty string a
    // theme would get.
    const auto name = filterNoneReference(std::string(tokenText), NQObjectType::DesignSystem);
    return name ? NQValue::string(*name) : NQValue();
}

NQValue NQStyleClassHelper::loadFilteredNoneReferenceProperty(const NQValue& value,
                                                              NQObjectType styleObjectType) {
    // The converter captures the style object type because the meaning of "(none)" depends on it.
    return loadWith(value, styleObjectType, [styleObjectType](const NQValue& raw) {
        return stringValue(filterNoneReference(NQUtilities::stringFromObject(raw), styleObjectType));
    });
}

NQValue NQStyleClassHelper::loadColorProperty(const NQValue& value, NQObjectType styleObjectType) {
    return loadWith(value, styleObjectType, [styleObjectType](const NQValue& raw) {
        NQValue color = NQColorObject::valueFromColorValue(raw);
        // The condition groups as (color || not a theme) ? color : null. A failed conversion
        // therefore gives the null value in a theme, which is stored, and stays as converted in a
        // design system.
        return color || styleObjectType != NQObjectType::Theme ? color : NQValue::null();
    });
}

NQValue NQStyleClassHelper::loadObjectReferenceProperty(NQObjectType objectType, const NQValue& value,
                                                        NQObjectType styleObjectType) {
    // The two types play different parts: objectType is the kind of object the value names,
    // styleObjectType only decides whether a token reference is tried first.
    return loadWith(value, styleObjectType, [objectType](const NQValue& raw) {
        return stringValue(NQObjectHelper::parseObjectNameOfTypeEnum(objectType, raw));
    });
}

NQValue NQStyleClassHelper::loadUnsignedIntegerProperty(const NQValue& value, NQObjectType styleObjectType) {
    return loadWith(value, styleObjectType, [](const NQValue& raw) {
        const std::optional<uint64_t> number = NQUtilities::unsignedIntegerNumberFromValue(raw);
        // A value that does not read as an unsigned integer becomes absent, not 0, so the property
        // stays unset and its default can apply.
        return number ? NQValue::unsignedInteger(*number) : NQValue();
    });
}

NQValue NQStyleClassHelper::loadFloatProperty(const NQValue& value, NQObjectType styleObjectType) {
    return loadWith(value, styleObjectType, [](const NQValue& raw) {
        // The number passes through float, so what is stored has at most float precision even
        // though typed lookups return double.
        const std::optional<float> number = NQUtilities::floatNumberFromValue(raw);
        return number ? NQValue::real(*number) : NQValue();
    });
}

NQValue NQStyleClassHelper::loadFloatRoundedToScreenScaleProperty(const NQValue& value,
                                                                  NQObjectType styleObjectType) {
    // The theme helper's function is itself the converter, so its result is stored unchanged.
    return loadWith(value, styleObjectType, NQThemeHelper::floatNumberRoundedToScreenScaleFromValue);
}

NQValue NQStyleClassHelper::loadMeasureNumberProperty(const NQValue& value, NQObjectType styleObjectType) {
    return loadWith(value, styleObjectType, NQThemeHelper::numberFromMeasuredValue);
}

NQValue NQStyleClassHelper::loadStringProperty(const NQValue& value, NQObjectType styleObjectType) {
    return loadWith(value, styleObjectType,
                    [](const NQValue& raw) { return stringValue(NQUtilities::stringFromObject(raw)); });
}

NQValue NQStyleClassHelper::loadNonEmptyStringProperty(const NQValue& value, NQObjectType styleObjectType) {
    return loadWith(value, styleObjectType, [](const NQValue& raw) {
        return stringValue(NQUtilities::nonEmptyStringFromObject(raw));
    });
}

NQValue NQStyleClassHelper::loadBoolProperty(const NQValue& value, NQObjectType styleObjectType,
                                             bool defaultValue) {
    return loadWith(value, styleObjectType, [defaultValue](const NQValue& raw) {
        // A present value gives a Boolean here even when it cannot be read. With defaultValue true
        // such a value is stored as true and hides the resolver's default, while a missing key
        // stays absent.
        return NQValue::boolean(NQUtilities::boolFromValue(raw, defaultValue));
    });
}
