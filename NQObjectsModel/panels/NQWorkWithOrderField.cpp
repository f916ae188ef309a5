/*
 * Reads one field of an order from metadata and archives its direction on top of what the base
 * class stores. The "@attribute" reference is parsed, then resolved against the data elements, and
 * the result decides whether an attribute-bound or a variable-bound field is made. Both failures
 * are reported on the whole field entry, not on the reference.
 */
#include "NQObjectsModel/panels/NQWorkWithOrderField.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQFieldReference.h"
#include "NQObjectsModel/panels/NQWorkWithOrderFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithOrderFieldVariable.h"

namespace {
constexpr std::string_view ascendingKey = "ascending.nq";
} // namespace

NQWorkWithOrderField::NQWorkWithOrderField(std::optional<std::string> name,
                                           std::optional<std::string> description, bool ascending)
    : NQNamedFieldDescriptor(std::move(name), std::move(description)), _ascending(ascending) {}

NQResult<std::shared_ptr<NQWorkWithOrderField>>
NQWorkWithOrderField::workWithOrderFieldFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                     const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected field order's metadata to be a JSON object."));
    }
    std::optional<NQFieldReference> field = NQFieldReference::parse(metadata["@attribute"]);
    if (!field) {
        return NQFailure(
            context.error(metadata, "Could not read attribute information from field order metadata."));
    }
    // Must come before make, which builds the field from the resolved reference. The element map
    // may be null and is passed on unchecked.
    if (!field->resolve(dataElementsByName)) {
        return NQFailure(context.error(metadata, "Could not read field order's variable information."));
    }
    // The first type is the common result; the other two are the candidates for an attribute and
    // for a variable. A missing "@ascending" means ascending.
    return field->make<NQWorkWithOrderField, NQWorkWithOrderFieldAttribute, NQWorkWithOrderFieldVariable>(
        NQUtilities::nonEmptyStringFromObject(metadata["@description"]),
        NQUtilities::boolFromValue(metadata["@ascending"], true));
}

void NQWorkWithOrderField::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedFieldDescriptor::encodeWithCoder(coder);
    coder.encodeBool(_ascending, ascendingKey);
}

bool NQWorkWithOrderField::initWithCoder(NQKeyedUnarchiver& coder) {
    if (!NQNamedFieldDescriptor::initWithCoder(coder)) {
        return false;
    }
    // An archive without the key gives ascending, matching the default of the metadata reader and
    // the constructor. Change these defaults together, or the same field would sort differently
    // depending on its source.
    _ascending = coder.decodeBool(ascendingKey).value_or(true);
    return true;
}
