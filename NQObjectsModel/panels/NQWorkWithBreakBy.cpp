/*
 * Turns break-by metadata into an object holding the grouping fields and an optional description
 * field, and archives that object. Both kinds of field go through one helper, which parses the
 * reference, resolves it against the data elements and then makes the attribute or variable field.
 * The first error ends the read, so no partly filled break-by is returned. Decoding takes another
 * path and does not resolve variables again.
 */
#include "NQObjectsModel/panels/NQWorkWithBreakBy.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQBCListDescription.h"
#include "NQObjectsModel/model/NQCodingHelpers.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQFieldReference.h"
#include "NQObjectsModel/panels/NQReadItems.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithBreakByFieldVariable.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithBreakBy)

namespace {

using Field = NQWorkWithBreakByField;

constexpr std::string_view fieldsKey = "fields.nq";
constexpr std::string_view descFieldKey = "descField.nq";

// The break-by's errors are model errors made where they are met, not logged.
NQError developerError(const NQReadContext& context, std::string_view text) {
    return context.located(NQError::errorWithDomain(NQModelErrorDomain, 0, text));
}

// The texts that differ between the two uses of the field helper, so that both can share its
// steps.
struct FieldMessages {
    std::string_view noReference;
    std::string_view noVariable;
    // Whether the variable's message is the error's localized description
    // rather than its developer description.
    bool noVariableIsLocalized = false;
};

constexpr FieldMessages breakByFieldMessages{
    "Break by field has no valid attribute or variable.",
    "Break by field variable has no matching variable data element.",
};

// The last value sends an unmatched variable down the localized path; the grouping fields above
// leave it false and get a developer error. A missing reference is a developer error for both.
constexpr FieldMessages descriptionFieldMessages{
    "Break by description field has no valid attribute or variable.",
    "Break by description field variable has no matching variable data element.",
    true,
};

NQResult<std::shared_ptr<Field>> fieldFrom(NQReadContext& context, const NQValue& reference,
                                           const NQDataElementsByName* dataElementsByName,
                                           const FieldMessages& messages) {
    std::optional<NQFieldReference> field = NQFieldReference::parse(reference);
    if (!field) {
        return NQFailure(developerError(context, messages.noReference));
    }
    // Has to come after the parse and before the field is made, since the variable field needs the
    // typed information of a matching data element.
    if (!field->resolve(dataElementsByName)) {
        if (messages.noVariableIsLocalized) {
            return NQFailure(context.located(NQError::errorWithDomainCodeLocalizedDescription(
                NQModelErrorDomain, 0, messages.noVariable)));
        }
        return NQFailure(developerError(context, messages.noVariable));
    }
    return field->make<Field, NQWorkWithBreakByFieldAttribute, NQWorkWithBreakByFieldVariable>();
}

} // namespace

NQWorkWithBreakBy::NQWorkWithBreakBy(Fields fields, std::shared_ptr<NQWorkWithBreakByField> descriptionField)
    : _fields(std::move(fields)), _descField(std::move(descriptionField)) {}

NQResult<std::shared_ptr<NQWorkWithBreakBy>>
NQWorkWithBreakBy::workWithBreakByFromMetadata(NQReadContext& context, const NQValue& metadata,
                                               const NQDataElementsByName* dataElementsByName) {
    // This is a success holding a null pointer, so a caller has to test the pointer as well as the
    // error.
    if (metadata.isAbsent() || metadata.isNull()) {
        return nullptr;
    }
    // Any other value than an object (a list, a text, a number) is refused
    // rather than read as some break-by.
    if (!metadata.isDictionary()) {
        return NQFailure(developerError(context, "Break by invalid metadata."));
    }
    // Fields keep the order of the metadata. With three items of which the second is invalid, the
    // first field is dropped, the third is never read and the error is returned.
    Fields fields = NQ_TRY(NQReadItems<Field>(
        context, "attribute", NQUtilities::arrayFromObject(metadata["attribute"]),
        [&](NQReadContext& inner, const NQValue& item) -> NQResult<std::shared_ptr<Field>> {
            // Checked before the lookup below, so that a plain text or number in the list is
            // reported as a bad item and not as a missing reference.
            if (!item.isDictionary()) {
                return NQFailure(developerError(inner, "Break by field invalid metadata."));
            }
            return fieldFrom(inner, item["@attribute"], dataElementsByName, breakByFieldMessages);
        }));
    std::shared_ptr<Field> descriptionField;
    // Absence means no description field. A JSON null is not absence here: it goes on to the
    // reference parser, unlike a null for the whole break-by, which gives none.
    if (const NQValue& reference = metadata["@descriptionAttribute"]; !reference.isAbsent()) {
        // Keeps the key on the path until the end of this block, so errors made inside the helper
        // are located under it.
        auto inDescription = context.at("@descriptionAttribute");
        descriptionField =
            NQ_TRY(fieldFrom(context, reference, dataElementsByName, descriptionFieldMessages));
    }
    return std::make_shared<NQWorkWithBreakBy>(std::move(fields), std::move(descriptionField));
}

std::vector<std::shared_ptr<NQEntityListBreakByField>> NQWorkWithBreakBy::entityListBreakByFields() const {
    // A vector of derived pointers does not convert to one of base pointers, so a new vector is
    // built on each call. Its elements are the same shared fields, but changing the vector leaves
    // this object's list untouched.
    return {_fields.begin(), _fields.end()};
}

std::shared_ptr<NQEntityListBreakByField> NQWorkWithBreakBy::entityListBreakByDescriptionField() const {
    return _descField;
}

std::string NQWorkWithBreakBy::description() const {
    return "<" + NQObject::description() + "\n\tentityListBreakByFields: " + NQBCListDescriptionOf(_fields) +
           "\n\tentityListBreakByDescriptionField: " + (_descField ? _descField->description() : "(null)") +
           ">";
}

void NQWorkWithBreakBy::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_fields, fieldsKey);
    coder.encodeObject(_descField, descFieldKey);
}

bool NQWorkWithBreakBy::initWithCoder(NQKeyedUnarchiver& coder) {
    auto fields = coder.decodeObjectArray<Field>(fieldsKey);
    // Two levels: an empty outer result means decoding failed, while a null pointer inside it
    // means there is no description field, which is valid.
    auto descriptionField = NQDecodeOptionalObject<Field>(coder, descFieldKey);
    if (!fields || !descriptionField) {
        return false;
    }
    // Assigned once both reads have succeeded, so a failed decode leaves the object unchanged.
    _fields = std::move(*fields);
    _descField = std::move(*descriptionField);
    return true;
}
