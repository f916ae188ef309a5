// The readers of structured data types: the "sdts" document (or the
// application document's part), and the structured data types that every
// business component read in the load also is.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQBusinessComponentModel.h"
#include "NQObjectsModel/datatypes/NQStructureDataTypeInfo.h"

std::optional<NQError> NQApplicationModelLoadOperation::loadSDTInformationFrom(const NQMetadataBase& base) {
    NQResult<NQValue> document = getMetadataFrom(base, "sdts", std::nullopt, false, false);
    if (!document) {
        return document.error();
    }
    if (isCancelled() || !document->isDictionary()) {
        return std::nullopt;
    }
    return loadSDTInformationFromMetadata(*document);
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadSDTInformationFromMetadata(const NQValue& metadata) {
    const NQValue types = NQUtilities::arrayFromObject(metadata["SDTs"]);
    if (!types.isArray()) {
        return debugErrorInMetadata(metadata, std::string("Could not load SDTs' metadata."));
    }
    Table<NQDescriptionModelObjectChild> table;
    for (const NQValue& element : types.items()) {
        if (isCancelled()) {
            return std::nullopt;
        }
        if (!element.isDictionary()) {
            return debugErrorInMetadata(element, std::string("Expected SDT's metadata to be a JSON object."));
        }
        if (auto info = NQStructureDataTypeInfo::fromMetadata(element)) {
            std::string key = NQString::lowercase(*info->name());
            table.insert_or_assign(std::move(key), std::move(info));
        }
    }
    if (!isCancelled()) {
        setSdtInfoByName(std::move(table));
    }
    return std::nullopt;
}

void NQApplicationModelLoadOperation::loadSDTInformationFromBCs() {
    // A business component replaces a structured data type of its name.
    Table<NQDescriptionModelObjectChild> table = sdtInfoByName();
    for (const auto& entry : businessComponentsByName()) {
        auto businessComponent = std::dynamic_pointer_cast<NQBusinessComponentModel>(entry.second);
        if (!businessComponent) {
            continue;
        }
        if (auto info = NQStructureDataTypeInfo::fromBC(*businessComponent)) {
            table.insert_or_assign(NQString::lowercase(*businessComponent->name()), std::move(info));
        }
    }
    setSdtInfoByName(std::move(table));
}
