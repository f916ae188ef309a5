/*
 * Builds one order of a data provider from its metadata, and writes it to and restores it from a
 * keyed archive. workWithOrderFromMetadata reads the name and the fields first, then picks the
 * class: a plain order, or a grouped one when "@GroupBy" is true. The two helpers above it serve
 * just the grouped case, turning references into a data element and a field index. A missing name
 * or an order without fields is an error, whereas a group reference that matches nothing is not.
 */
#include "NQObjectsModel/panels/NQWorkWithOrder.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQObjectHelper.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQReadItems.h"
#include "NQObjectsModel/panels/NQWorkWithGroupedOrder.h"
#include "NQObjectsModel/panels/NQWorkWithOrderField.h"

#include <algorithm>

NQ_REGISTER_CODING_CLASS(NQWorkWithOrder)

namespace {

// These keys are part of the archive format: with another text here, archives written earlier
// would no longer give their values back.
constexpr std::string_view fieldsKey = "fields.nq";
constexpr std::string_view alphaIndexerKey = "alphaIndexerEnable.nq";

// The data element a grouped order's "@descriptionAttribute" names, whatever its kind; none when it names
// none.
std::shared_ptr<NQEntityDataFieldDescriptor>
descriptionField(const NQValue& reference, const NQDataElementsByName* dataElementsByName) {
    // Null covers three cases alike: a reference that does not parse, no element map at all, and a
    // name the map lacks.
    auto parsed = NQObjectHelper::parseAttributeOrVariableName(reference);
    if (!parsed || !dataElementsByName) {
        return nullptr;
    }
    auto found = dataElementsByName->find(parsed->name);
    return found == dataElementsByName->end() ? nullptr : found->second;
}

// The index of the first field "@groupByUpTo" names (whatever the letter case); none when it names none.
std::optional<uint64_t> groupByUpToIndex(const NQValue& reference, const NQWorkWithOrder::Fields& fields) {
    auto parsed = NQObjectHelper::parseAttributeOrVariableName(reference);
    if (!parsed) {
        return std::nullopt;
    }
    // With fields Country, City and Name, a reference to "city" skips index 0, matches at 1 and
    // gives 1. The index counts from zero.
    auto found = std::ranges::find_if(fields, [&](const auto& field) {
        return NQString::equalsIgnoringCase(field->entityDataFieldName(), parsed->name);
    });
    if (found == fields.end()) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(found - fields.begin());
}

} // namespace

NQWorkWithOrder::NQWorkWithOrder(std::optional<std::string> name, Fields fields, bool alphaIndexer)
    : NQNamedElement(std::move(name)), _fields(std::move(fields)), _alphaIndexerEnabled(alphaIndexer) {}

NQResult<std::shared_ptr<NQWorkWithOrder>>
NQWorkWithOrder::workWithOrderFromMetadata(NQReadContext& context, const NQValue& metadata,
                                           const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(context.error(metadata, "Expected order metadata to be a JSON object."));
    }
    std::optional<std::string> name = NQUtilities::nonEmptyStringFromObject(metadata["@name"]);
    if (!name) {
        return NQFailure(context.error(metadata, "Could not read order name from metadata."));
    }
    const NQValue items = NQUtilities::arrayFromObject(metadata["attribute"]);
    // A missing "attribute" is reported here with the order's name; one that is present but yields
    // no fields is caught after the read.
    if (items.isAbsent()) {
        return NQFailure(context.error(metadata, "Order '" + *name + "' without fields"));
    }
    Fields fields = NQ_TRY(NQReadItems<NQWorkWithOrderField>(
        context, "attribute", items, [&](NQReadContext& inner, const NQValue& item) {
            return NQWorkWithOrderField::workWithOrderFieldFromMetadata(inner, item, dataElementsByName);
        }));
    if (fields.empty()) {
        return NQFailure(context.error(metadata, "Could not find any order field."));
    }
    const bool alphaIndexer = NQUtilities::boolFromValue(metadata["@EnableAlphaIndexer"]);
    // The group attributes are looked at past this point only, so on a plain order they have no
    // effect, even when malformed.
    if (!NQUtilities::boolFromValue(metadata["@GroupBy"])) {
        return std::make_shared<NQWorkWithOrder>(std::move(name), std::move(fields), alphaIndexer);
    }
    auto groupDescription = descriptionField(metadata["@descriptionAttribute"], dataElementsByName);
    // Has to run before the fields are moved into the order below; on an emptied vector it would
    // find nothing.
    auto upTo = groupByUpToIndex(metadata["@groupByUpTo"], fields);
    // References that were not resolved become a null description and
    // NQWorkWithOrderNotFoundIndex, the same values a plain order reports.
    return std::make_shared<NQWorkWithGroupedOrder>(std::move(name), std::move(fields), alphaIndexer,
                                                    std::move(groupDescription),
                                                    upTo.value_or(NQWorkWithOrderNotFoundIndex));
}

std::vector<std::shared_ptr<NQEntityListOrderField>> NQWorkWithOrder::entityListOrderFields() const {
    // Builds a new vector of base pointers to the same field objects. The order is kept, so a
    // group index counted in _fields is valid here too.
    return {_fields.begin(), _fields.end()};
}

void NQWorkWithOrder::encodeWithCoder(NQKeyedArchiver& coder) const {
    NQNamedElement::encodeWithCoder(coder);
    coder.encodeObjectArray(_fields, fieldsKey);
    coder.encodeBool(_alphaIndexerEnabled, alphaIndexerKey);
}

bool NQWorkWithOrder::initWithCoder(NQKeyedUnarchiver& coder) {
    // Decoded into a local, so _fields and the flag keep their values if the fields are missing or
    // the base fails to decode.
    auto fields = coder.decodeObjectArray<NQWorkWithOrderField>(fieldsKey);
    if (!fields || !NQNamedElement::initWithCoder(coder)) {
        return false;
    }
    _fields = std::move(*fields);
    // The flag is optional in the archive: without it the order has no alphabetic index, as in a
    // default-made object.
    _alphaIndexerEnabled = coder.decodeBool(alphaIndexerKey).value_or(false);
    return true;
}
