#include "NQObjectsModel/panels/NQWorkWithFilterSearchField.h"

#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQFieldReference.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldAttribute.h"
#include "NQObjectsModel/panels/NQWorkWithFilterSearchFieldVariable.h"

NQResult<std::shared_ptr<NQWorkWithFilterSearchField>>
NQWorkWithFilterSearchField::workWithFilterSearchFieldFromMetadata(
    NQReadContext& context, const NQValue& metadata, const NQDataElementsByName* dataElementsByName) {
    if (!metadata.isDictionary()) {
        return NQFailure(
            context.error(metadata, "Expected metadata for a search filter to be a JSON object."));
    }
    std::optional<NQFieldReference> field = NQFieldReference::parse(metadata["@attribute"]);
    if (!field) {
        return NQFailure(context.error(metadata, "Could not read attribute in search filter."));
    }
    std::optional<std::string> description = NQUtilities::stringFromObject(metadata["@description"]);
    if (!description) {
        return NQFailure(context.error(metadata, "Could not read description for search filter."));
    }
    if (!field->resolve(dataElementsByName)) {
        return NQFailure(context.error(metadata, "Could not read filter's variable information."));
    }
    return field->make<NQWorkWithFilterSearchField, NQWorkWithFilterSearchFieldAttribute,
                       NQWorkWithFilterSearchFieldVariable>(std::move(description));
}

bool NQWorkWithFilterSearchField::initWithCoder(NQKeyedUnarchiver& coder) {
    return NQNamedFieldDescriptor::initWithCoder(coder) && name() && storedDesc();
}
