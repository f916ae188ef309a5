/*
 * Turns table metadata into a layout element, using either the provider registered for the table's
 * type or the standard table. tableFromMetadata passes a table that names its type to
 * getWithLayoutElementForType, which consults the process-wide registry. A provider must be
 * registered before such a table is read, since a type not found at that moment becomes a standard
 * table.
 */
#include "NQObjectsModel/panels/NQCustomLayoutsManager.h"

#include "NQObjectsModel/panels/NQWorkWithLayoutElementMetadataHelper.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementTable.h"

NQRegistry<NQCustomLayoutsManager::Factory>& NQCustomLayoutsManager::providersByType() {
    static NQRegistry<Factory> providers;
    return providers;
}

NQResult<NQWorkWithLayoutElement::Element>
NQCustomLayoutsManager::getWithLayoutElementForType(NQReadContext& reading, std::string_view type,
                                                    const NQValue& metadata,
                                                    const NQWorkWithLayoutElement::Context* context) {
    std::optional<Factory> provider = providersByType().find(type);
    // registerLayoutProvider stores a null factory for a class that is no layout element, so an
    // entry may exist and still have nothing to call.
    if (!provider || !provider->read) {
        provider = Factory::concurrent(
            &NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>);
    }
    NQWorkWithLayoutElement::Element element = NQ_TRY((*provider)(reading, metadata, context));
    if (!element) {
        return NQFailure(
            reading.located(NQWorkWithLayoutElementMetadataHelper::defaultModelErrorWithDeveloperDescription(
                std::string(noElementMessage) + " '" + std::string(type) + "'")));
    }
    return element;
}

NQResult<NQWorkWithLayoutElement::Element>
NQCustomLayoutsManager::tableFromMetadata(NQReadContext& reading, const NQValue& metadata,
                                          const NQWorkWithLayoutElement::Context* context) {
    if (auto type = metadata["@tableType"].asString()) {
        return getWithLayoutElementForType(reading, *type, metadata, context);
    }
    return NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<NQWorkWithLayoutElementTable>(
        reading, metadata, context);
}
