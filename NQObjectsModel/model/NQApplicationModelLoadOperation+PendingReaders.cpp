// The readers of the subsystems this build does not hold yet. Each keeps its
// place in the reading order and refuses whatever it would have to read, with
// a model error naming the document, so that a load never drops metadata
// silently; metadata without such documents loads. A subsystem's own reader
// replaces its definition here with the one in its folder.

#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

namespace {

NQError noReaderError(std::string_view document, std::string_view kind) {
    return NQModelLoadOperation::debugErrorInMetadata(NQValue::string(document),
                                                      "The metadata '" + std::string(document) +
                                                          "' cannot be read: this build has no reader for " +
                                                          std::string(kind) + ".");
}

} // namespace

std::optional<NQError>
NQApplicationModelLoadOperation::refuseDocumentWithoutReader(const NQMetadataBase& base,
                                                             std::string_view name, std::string_view kind) {
    NQResult<NQValue> document = getMetadataFrom(base, name, std::nullopt, false, false);
    if (!document) {
        return document.error();
    }
    if (document->isAbsent()) {
        return std::nullopt;
    }
    return noReaderError(name, kind);
}

std::optional<NQError> NQApplicationModelLoadOperation::loadSDTInformationFrom(const NQMetadataBase& base) {
    return refuseDocumentWithoutReader(base, "sdts", "structured data types");
}

std::optional<NQError> NQApplicationModelLoadOperation::loadSDTInformationFromMetadata(const NQValue&) {
    return noReaderError("SDTs", "structured data types");
}

std::optional<NQError> NQApplicationModelLoadOperation::loadBusinessComponentsForNames(
    const std::optional<std::vector<std::string>>& names, const NQMetadataBase&) {
    if (names && !names->empty()) {
        return noReaderError(names->front() + ".bc", "business components");
    }
    return std::nullopt;
}

// Without business components there is nothing to derive.
void NQApplicationModelLoadOperation::loadSDTInformationFromBCs() {}

NQResult<std::shared_ptr<NQQVObjectModel>>
NQApplicationModelLoadOperation::loadWorkWithFromURL(const NQMetadataBase&, std::string_view workWithName) {
    return NQFailure(noReaderError(std::string(workWithName) + ".ww", "work-with objects"));
}

NQResult<std::shared_ptr<NQQVObjectModel>>
NQApplicationModelLoadOperation::loadQVPanelFromURL(const NQMetadataBase&, std::string_view qvPanelName) {
    return NQFailure(noReaderError(std::string(qvPanelName) + ".panel", "panels"));
}

NQResult<std::optional<std::vector<std::shared_ptr<NQStyleKBObject>>>>
NQApplicationModelLoadOperation::loadStyleObjectsFrom(const NQMetadataBase& base) {
    if (std::optional<NQError> refused = refuseDocumentWithoutReader(base, "themes", "style objects")) {
        return NQFailure(*refused);
    }
    return std::nullopt;
}
