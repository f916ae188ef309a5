/*
 * Reads one advanced-filter field and chooses its class by two questions: whether "@type" is
 * "Standard" or "Range", and whether the reference in "@attribute" is bound to an attribute or a
 * variable. The defaults are tidied first, so that an empty text becomes an absent value. The base
 * class itself has no kind, and it rejects archives that lack a name or a description.
 */
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedField.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQFieldReference.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldAttributeRange.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldAttributeStandard.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldVariableRange.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedFieldVariableStandard.h"

namespace {

using Field = NQWorkWithFilterAdvancedField;

// A standard field's default: a text without one trailing "\r\n" and its
// enclosing quotes, none when that leaves nothing; any other value as given.
NQValue standardDefault(const NQValue& value) {
    if (value.isNull()) {
        return NQValue();
    }
    if (!value.isString()) {
        return value;
    }
    std::string_view text = value.stringView();
    // The line break has to go first, because the closing quote is only the last character without
    // it: "Open" in quotes followed by "\r\n" becomes Open. Only one line break is removed.
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    }
    std::string unquoted = NQUtilities::stringByRemovingEnclosingQuotes(text);
    // A text of just two quotes is empty by now and counts as no default.
    return unquoted.empty() ? NQValue() : NQValue::string(std::move(unquoted));
}

// A range bound: none for the empty text; any other value as given.
NQValue rangeBound(const NQValue& value) {
    // Unlike a standard default, a bound keeps its quotes and line breaks; only a text of length
    // zero is dropped, and a number such as 0 stays a bound.
    if (value.isNull() || (value.isString() && value.stringView().empty())) {
        return NQValue();
    }
    return value;
}

} // namespace

NQResult<std::shared_ptr<Field>>
Field::workWithFilterAdvancedFieldFromMetadata(NQReadContext& context, const NQValue& metadata,
                                               const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for an advanced filter to be a JSON object."));
    }
    std::optional<NQFieldReference> field = NQFieldReference::parse(metadata["@attribute"]);
    if (!field) {
        return NQFailure(context.error(metadata, "Could not read attribute in advanced filter."));
    }
    const NQValue& description = metadata["@description"];
    if (!description.isString()) {
        return NQFailure(context.error(metadata, "Could not read description in advanced filter."));
    }
    const NQValue& type = metadata["@type"];
    if (!type.isString()) {
        return NQFailure(context.error(metadata, "Could not read type in advanced filter."));
    }
    const bool standard = type.stringView() == "Standard";
    // An unknown kind is skipped only after the attribute, description and type have been read, so
    // an entry lacking one of these fails whatever its kind. Variables are resolved later, so an
    // unknown kind never fails for its variable.
    if (!standard && type.stringView() != "Range") {
        return nullptr;
    }
    if (!field->resolve(dataElementsByName)) {
        return NQFailure(context.error(metadata, "Could not read filter's variable information."));
    }
    std::string text(description.stringView());
    if (standard) {
        // The first class after Field is for an attribute and the second for a variable; both take
        // the same closing arguments, in this order. Without "@allValue" the flag falls back to
        // true, as in the constructor.
        return field->make<Field, NQWorkWithFilterAdvancedFieldAttributeStandard,
                           NQWorkWithFilterAdvancedFieldVariableStandard>(
            std::move(text), standardDefault(metadata["@default"]),
            NQUtilities::boolFromValue(metadata["@allValue"], true));
    }
    return field->make<Field, NQWorkWithFilterAdvancedFieldAttributeRange,
                       NQWorkWithFilterAdvancedFieldVariableRange>(std::move(text),
                                                                   rangeBound(metadata["@defaultBeginRange"]),
                                                                   rangeBound(metadata["@defaultEndRange"]));
}

uint8_t Field::type() const {
    // entityListFilterAdvancedFieldType calls this, so a subclass must override it before a list
    // can ask for its kind.
    throw NQException::mustOverride(fullName("type"));
}

bool Field::initWithCoder(NQKeyedUnarchiver& coder) {
    // The base must run first, as it fills the name and description tested after it.
    return NQNamedFieldDescriptor::initWithCoder(coder) && name() && storedDesc();
}
