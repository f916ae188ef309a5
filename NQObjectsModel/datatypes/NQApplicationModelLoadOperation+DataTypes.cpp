// The readers of the data-type documents: "domains", "atts" and "procs" (or
// the attribute and procedure parts of the application document). Each fills
// one table of the load, keyed by lower-cased name, only when it succeeds and
// the load is not cancelled; a later object of a name replaces an earlier one.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/text/NQString.h"
#include "NQFoundation/utilities/NQUtilities.h"
#include "NQObjectsModel/datatypes/NQAttributeInfo.h"
#include "NQObjectsModel/datatypes/NQDomainInfo.h"
#include "NQObjectsModel/datatypes/NQProcedureModel.h"

#include <string>

namespace {

template <typename T> using Table = NQApplicationModelLoadOperation::Table<T>;

// The typed objects of a list by lower-cased name: an element that is no
// dictionary is an error; one that builds no object is left out.
template <typename Info>
NQResult<Table<NQDescriptionModelObjectChild>>
typedObjectsByName(const NQValue& list, const std::string& elementError,
                   const NQApplicationModelLoadOperation& operation) {
    Table<NQDescriptionModelObjectChild> table;
    for (const NQValue& element : list.items()) {
        if (operation.isCancelled()) {
            break;
        }
        if (!element.isDictionary()) {
            return NQFailure(NQModelLoadOperation::debugErrorInMetadata(element, elementError));
        }
        if (std::shared_ptr<Info> info = Info::fromMetadata(element)) {
            std::string key = NQString::lowercase(*info->name());
            table.insert_or_assign(std::move(key), std::move(info));
        }
    }
    return table;
}

} // namespace

std::optional<NQError>
NQApplicationModelLoadOperation::loadDomainsInformationFrom(const NQMetadataBase& base) {
    NQResult<NQValue> document = getMetadataFrom(base, "domains", std::nullopt);
    if (!document) {
        return document.error();
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    if (!document->isDictionary()) {
        return debugErrorInMetadata(*document, std::string("Expected Domains' metadata to be a JSON object"));
    }
    const NQValue domains = NQUtilities::arrayFromObject((*document)["Domains"]);
    if (!domains.isArray()) {
        return std::nullopt;
    }
    auto table =
        typedObjectsByName<NQDomainInfo>(domains, "Expected Domain's metadata to be a JSON object.", *this);
    if (!table) {
        return table.error();
    }
    if (!isCancelled()) {
        setDomainInfoByName(std::move(*table));
    }
    return std::nullopt;
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadAttributesInformationFrom(const NQMetadataBase& base) {
    NQResult<NQValue> document = getMetadataFrom(base, "atts", std::nullopt);
    if (!document) {
        return document.error();
    }
    if (isCancelled() || !document->isDictionary()) {
        return std::nullopt;
    }
    return loadAttributesInformationFromMetadata(*document);
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadAttributesInformationFromMetadata(const NQValue& metadata) {
    const NQValue attributes = NQUtilities::arrayFromObject(metadata["atts"]);
    if (!attributes.isArray()) {
        return debugErrorInMetadata(metadata, std::string("Could not load Attributes' metadata."));
    }
    auto table = typedObjectsByName<NQAttributeInfo>(
        attributes, "Expected Attribute's metadata to be a JSON object.", *this);
    if (!table) {
        return table.error();
    }
    if (!isCancelled()) {
        setAttributeInfoByName(std::move(*table));
    }
    return std::nullopt;
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadProceduresInformationFrom(const NQMetadataBase& base) {
    NQResult<NQValue> document = getMetadataFrom(base, "procs", std::nullopt);
    if (!document) {
        return document.error();
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    if (!document->isDictionary()) {
        return debugErrorInMetadata(*document, std::string("Could not read Procedures' metadata."));
    }
    return loadProceduresInformationFromMetadata(*document);
}

std::optional<NQError>
NQApplicationModelLoadOperation::loadProceduresInformationFromMetadata(const NQValue& metadata) {
    const NQValue procedures = NQUtilities::arrayFromObject(metadata["procs"]);
    if (procedures.empty()) {
        return std::nullopt;
    }
    Table<NQNamedModelObjectChild> table;
    for (const NQValue& element : procedures.items()) {
        if (isCancelled()) {
            return std::nullopt;
        }
        NQResult<std::shared_ptr<NQProcedureModel>> procedure =
            NQProcedureModel::procedureModelFromMetadata(element);
        if (!procedure) {
            return procedure.error();
        }
        std::string key = NQString::lowercase(*(*procedure)->name());
        table.insert_or_assign(std::move(key), std::move(*procedure));
    }
    if (!isCancelled()) {
        setProceduresByName(std::move(table));
    }
    return std::nullopt;
}
