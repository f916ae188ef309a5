/*
 * Reads the list of fields of an advanced filter, keeps them in order and archives them under one
 * key. Each entry goes to the field reader, which picks the concrete class, so this code handles
 * fields only through their common base. An advanced part read from metadata has at least one
 * field, since an empty result becomes null instead.
 */
#include "NQObjectsModel/panels/NQWorkWithFilterAdvanced.h"

#include "NQFoundation/archiving/NQCodingRegistry.h"
#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQReadItems.h"
#include "NQObjectsModel/panels/NQWorkWithFilterAdvancedField.h"

NQ_REGISTER_CODING_CLASS(NQWorkWithFilterAdvanced)

namespace {
constexpr std::string_view fieldsKey = "fields.nq";
} // namespace

NQWorkWithFilterAdvanced::NQWorkWithFilterAdvanced(Fields fields) : _fields(std::move(fields)) {}

NQResult<std::shared_ptr<NQWorkWithFilterAdvanced>>
NQWorkWithFilterAdvanced::workWithFilterAdvancedFromMetadata(NQReadContext& context, const NQValue& metadata,
                                                             const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for an advanced filter to be a JSON object."));
    }
    // A single entry that is not in a list is taken as a list of one; a missing "filterAttribute"
    // is an error, unlike a list whose fields are all of unknown kinds.
    const NQValue items = NQUtilities::arrayFromObject(metadata["filterAttribute"]);
    if (items.isAbsent()) {
        return NQFailure(context.error(metadata, "Could not read filter attribute in advanced filter."));
    }
    Fields fields = NQ_TRY(NQReadItems<NQWorkWithFilterAdvancedField>(
        context, "filterAttribute", items, [&](NQReadContext& inner, const NQValue& item) {
            return NQWorkWithFilterAdvancedField::workWithFilterAdvancedFieldFromMetadata(inner, item,
                                                                                          dataElementsByName);
        }));
    // Fields of an unknown "@type" are not errors, so two entries that both have the "@type"
    // "List" end here with no fields and give null.
    if (fields.empty()) {
        return nullptr;
    }
    return std::make_shared<NQWorkWithFilterAdvanced>(std::move(fields));
}

std::vector<std::shared_ptr<NQEntityListFilterAdvancedField>>
NQWorkWithFilterAdvanced::entityListFilterAdvancedFields() const {
    // The range constructor converts each pointer to the interface type; the new vector shares
    // ownership of the fields, but changing it does not change _fields.
    return {_fields.begin(), _fields.end()};
}

void NQWorkWithFilterAdvanced::encodeWithCoder(NQKeyedArchiver& coder) const {
    coder.encodeObjectArray(_fields, fieldsKey);
}

bool NQWorkWithFilterAdvanced::initWithCoder(NQKeyedUnarchiver& coder) {
    auto fields = coder.decodeObjectArray<NQWorkWithFilterAdvancedField>(fieldsKey);
    if (!fields) {
        return false;
    }
    _fields = std::move(*fields);
    return true;
}
