#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQMetadataActivity.h"

#include <exception>

// ---- Documents ----

const std::string NQApplicationModelLoadOperationDidReadDocumentNotification =
    "NQApplicationModelLoadOperationDidReadDocumentNotification";
const std::string NQApplicationModelLoadOperationDocumentNameKey = "NQMetadataDocumentName";
const std::string NQApplicationModelLoadOperationDocumentSizeKey = "NQMetadataDocumentSize";

namespace {

// What one read gives: the bytes, or why there are none.
NQResult<std::vector<uint8_t>> readDocument(const NQMetadataBase& base, const std::string& fileName,
                                            const NQURLRequestOptions& options) {
    if (base) {
        NQURL url = NQ_TRY(base->URLByAppendingMetadataSegment(fileName + ".json"));
        return NQURLLoader::dataWithContentsOfURL(url, options);
    }
    std::shared_ptr<NQBundle> bundle = NQBundle::mainBundle();
    if (!bundle) {
        return NQFailure(NQFileErrors::notFoundError("bundle resource " + fileName + ".json"));
    }
    return bundle->contentsOfResource(fileName, "json", options.maximumSize);
}

} // namespace

NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base,
                                                                   std::string_view name,
                                                                   const std::optional<std::string>& suffix,
                                                                   bool suffixIsOptional, bool required) {
    if (isCancelled()) {
        return NQValue();
    }
    // The name comes from metadata or from the application; it must not leave the metadata folder.
    if (std::optional<NQError> refused = NQSafePath::checkSegment(name)) {
        return NQFailure(*refused);
    }
    const std::string suffixText = suffix.value_or(std::string());
    NQURLRequestOptions options;
    options.isCancelled = [this] { return isCancelled(); };
    const bool fromPackage = base && _package && *base == packageBase();
    std::optional<NQMetadataActivity> activity;
    if (base && !base->isFileURL() && !fromPackage) {
        activity.emplace();
    }
    auto read = [&](const std::string& fileName) {
        return fromPackage ? packageDocument(fileName + ".json") : readDocument(base, fileName, options);
    };

    std::optional<NQError> error;
    NQValue root;
    try {
        NQResult<std::vector<uint8_t>> bytes = read(std::string(name) + suffixText);
        if (!bytes && suffixIsOptional && !suffixText.empty() && isMetadataNotFoundError(bytes.error())) {
            bytes = read(std::string(name));
        }
        if (isCancelled()) {
            return NQValue();
        }
        if (bytes) {
            const std::string documentName = std::string(name) + suffixText + ".json";
            NQResult<NQValue> parsed = NQJSON::parse(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), documentName);
            if (parsed) {
                root = std::move(*parsed);
                NQNotificationCenter::defaultCenter()->postNotification(
                    NQApplicationModelLoadOperationDidReadDocumentNotification, shared_from_this(),
                    NQValue::dictionary({{NQApplicationModelLoadOperationDocumentNameKey, NQValue::string(documentName)},
                                         {NQApplicationModelLoadOperationDocumentSizeKey,
                                          NQValue::unsignedInteger(bytes->size())}}));
            } else {
                error = parsed.error();
            }
        } else {
            error = bytes.error();
        }
    } catch (const std::exception& exception) {
        logCaughtException(exception.what());
        error = NQError::defaultNQErrorWithDeveloperDescription(exception.what());
    }

    if (!error) {
        return root;
    }
    if (!required && isMetadataNotFoundError(*error)) {
        return NQValue();
    }
    if (!error->hasUserInfoLocalizedDescription()) {
        NQValueDictionaryBuilder userInfo;
        userInfo.set(NQLocalizedDescriptionKey,
                     NQValue::string("The metadata " + std::string(name) + " could not be loaded"));
        error = debugErrorInMetadata(NQValue::string(name), NQModelErrorDomain, userInfo.build(),
                                     std::make_shared<const NQError>(*error));
    }
    return NQFailure(*error);
}

NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base,
                                                                   std::string_view name,
                                                                   const std::optional<std::string>& suffix) {
    return getMetadataFrom(base, name, suffix, false, true);
}

bool NQApplicationModelLoadOperation::isMetadataNotFoundError(const NQError& error) {
    return NQFileErrors::isNotFoundError(error);
}
