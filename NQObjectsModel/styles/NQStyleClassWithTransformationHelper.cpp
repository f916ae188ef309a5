/*
 * Reads the transformation group of a style class and turns the stored values into a
 * transformation object, a flag and a duration. The row table gives each property two loaders, one
 * for metadata values and one for token text, and both leave a value of the same form. The static
 * getters then resolve a property through the class and resolver and apply their own fallback.
 */
#include "NQObjectsModel/styles/NQStyleClassWithTransformationHelper.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/styles/NQStyleKBObject.h"
#include "NQObjectsModel/styles/NQTransformation.h"

namespace {

using Helper = NQStyleClassWithTransformationHelper;

constexpr double millisecondsPerSecond = 1000.0;

NQValue loadAnimated(const NQValue& value, NQObjectType styleObjectType) {
    return Helper::loadBoolProperty(value, styleObjectType, false);
}

// Wrapping the text as a value lets NQUtilities decide which words count as true.
NQValue booleanOfText(std::string_view text) {
    return NQValue::boolean(NQUtilities::boolFromValue(NQValue::string(text)));
}

// Milliseconds as seconds; anything else (a token reference, nothing) as it is.
NQValue secondsOf(const NQValue& milliseconds) {
    // Only a number is divided, so 250 becomes 0.25 while a token reference passes through and can
    // still be resolved later.
    const std::optional<double> number = milliseconds.isNumber() ? milliseconds.asDouble() : std::nullopt;
    return number ? NQValue::real(*number / millisecondsPerSecond) : milliseconds;
}

NQValue loadDuration(const NQValue& value, NQObjectType styleObjectType) {
    return secondsOf(Helper::loadUnsignedIntegerProperty(value, styleObjectType));
}

// Token text takes the same path as a metadata value, so the division by 1000 happens exactly once
// on either route.
NQValue durationOfText(std::string_view text) {
    return loadDuration(NQValue::string(text), NQObjectType::Theme);
}

constexpr NQStylePropertyRow transformationRows[] = {
    {NQStyleClassPropertyNameTransformation, "ThemeTransformationReference", &Helper::loadStringProperty,
     &NQStyleTokenText},
    {NQStyleClassPropertyNameAnimated, "ThemeAnimated", &loadAnimated, &booleanOfText},
    {NQStyleClassPropertyNameAnimationDuration, "AnimationDuration", &loadDuration, &durationOfText},
};

} // namespace

NQ_REGISTER_PROPERTY_HELPER(NQStyleClassWithTransformationHelper)

const NQStyleClassWithTransformationHelper& NQStyleClassWithTransformationHelper::shared() {
    static const NQStyleClassWithTransformationHelper helper;
    return helper;
}

std::span<const NQStylePropertyRow> NQStyleClassWithTransformationHelper::rows() const {
    return transformationRows;
}

std::shared_ptr<NQTransformation> NQStyleClassWithTransformationHelper::transformationFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    const std::optional<std::string> name =
        stringProperty(NQStyleClassPropertyNameTransformation, styleClass, resolver);
    // An empty name ends the search here, before any style object is asked.
    if (!name || name->empty()) {
        return nullptr;
    }
    // The current style object stands in only for a missing class. A class whose own style object
    // is null gives no transformation, with no second try.
    const auto styleObject = styleClass ? styleClass->styleKBObject() : NQStyleKBObject::currentStyleObject();
    return styleObject ? styleObject->transformationForName(*name) : nullptr;
}

bool NQStyleClassWithTransformationHelper::animatedFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, bool unresolvedValue) {
    // The fallback replaces only a missing value: an explicit false stays false even when
    // unresolvedValue is true.
    return typedProperty<bool>(NQStyleClassPropertyNameAnimated, styleClass, resolver)
        .value_or(unresolvedValue);
}

std::optional<double> NQStyleClassWithTransformationHelper::animationDurationNumberFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    // The isLength check is what turns a negative duration into none.
    return numberProperty(NQStyleClassPropertyNameAnimationDuration, styleClass, resolver, nullptr, isLength);
}

double NQStyleClassWithTransformationHelper::animationDurationFromStyleClass(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver, double unresolvedValue) {
    // Callers that must tell "not set" from a real duration need the optional variant above, since
    // the fallback hides the difference.
    return animationDurationNumberFromStyleClass(styleClass, resolver).value_or(unresolvedValue);
}

std::shared_ptr<NQStyleClassWithTransformation>
NQStyleClassWithTransformationHelper::styleClassWithTransformationFrom(
    const std::shared_ptr<NQStyleClass>& styleClass, const Resolver& resolver) {
    return styleClassWithInterface<NQStyleClassWithTransformation, NQStyleClassWithTransformationWrapper>(
        styleClass, resolver);
}
