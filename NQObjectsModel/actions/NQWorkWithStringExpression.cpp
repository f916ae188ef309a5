/*
 * Implements string literals whose stored value is the unquoted, untranslated text, with a flag
 * saying whether to translate it. The flag is set as a side effect of reading the metadata, or
 * restored from the archive, and is consulted when the value is asked for. Archives therefore stay
 * independent of the language.
 */
#include "NQObjectsModel/actions/NQWorkWithStringExpression.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/actions/NQWorkWithExpressionFactory.h"
#include "NQObjectsModel/resources/NQResources.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithStringExpression)
NQ_REGISTER_EXPRESSION_KIND(NQWorkWithStringExpression)

namespace {

constexpr std::string_view translatableKey = "expTranslatable.nq";

} // namespace

NQValue NQWorkWithStringExpression::expressionConstantValue() const {
    std::string text = expressionConstantValueString();
    if (!_translatable) {
        return NQValue::string(text);
    }
    // A text without a translation stands for itself. Nothing is cached, so each call looks the
    // text up again.
    return NQValue::string(NQResources::translationFor(text).value_or(text));
}

std::string NQWorkWithStringExpression::expressionConstantValueString() const {
    // The raw text, which also serves as the lookup key for the translation.
    return std::string(storedConstantValue().stringView());
}

std::optional<NQValue> NQWorkWithStringExpression::constantValueFromMetadata(const NQValue& element) {
    auto text = NQUtilities::stringFromObject(element["@exprValue"]);
    if (!text) {
        return std::nullopt;
    }
    // Removing the quotes also decides _translatable, so this call changes the object as well as
    // returning its value.
    return NQValue::string(NQUtilities::stringByRemovingEnclosingQuotes(*text, nullptr, &_translatable));
}

std::string NQWorkWithStringExpression::description() const {
    // Uses the translated value, so the description can vary with the language.
    return "\"" + std::string(expressionConstantValue().stringView()) + "\"";
}

void NQWorkWithStringExpression::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQWorkWithExpressionConstant::encodeWithCoder(coder);
    coder.encodeBool(_translatable, translatableKey);
}

bool NQWorkWithStringExpression::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQWorkWithExpressionConstant::initWithCoder(coder)) {
        return false;
    }
    // An archive without the key reads as not translatable instead of failing.
    _translatable = coder.decodeBool(translatableKey).value_or(false);
    return true;
}
