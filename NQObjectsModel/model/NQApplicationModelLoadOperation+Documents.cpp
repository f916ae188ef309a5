/*
 * Reads single JSON documents of the metadata from one of three places: the application bundle, a
 * URL, or the opened package. getMetadataFrom is the way in for readers: it takes a document from
 * the prefetcher if one was read ahead, else calls fetchDocument, then announces the read and
 * decides which errors count. fetchDocument only reads and parses, and posts nothing, so the
 * prefetcher can use the same function. ReadingAhead owns the prefetcher's lifetime through the
 * operation's shared _prefetcher and _readAheadBase fields. Cancellation is reported as an absent
 * value, not as an error.
 */
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/bundle/NQBundle.h"
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQObjectsModel/model/NQDocumentPrefetcher.h"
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
    // A null base stands for the application's own bundle, where the resource is looked up by name
    // and "json" extension instead of by URL.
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

// Gives its outcome in one of three forms: cancelled set, error set, or root filled with the
// parsed document. It leaves the notification and the choice between required and optional to
// getMetadataFrom.
NQFetchedDocument NQApplicationModelLoadOperation::fetchDocument(const NQMetadataBase& base,
                                                                 const NQDocumentRequest& request) const {
    NQFetchedDocument fetched;
    if (isCancelled()) {
        fetched.cancelled = true;
        return fetched;
    }
    // No file is touched for a name that would leave the metadata folder.
    if (std::optional<NQError> refused = NQSafePath::checkSegment(request.name)) {
        fetched.error = std::move(refused);
        return fetched;
    }
    // A missing suffix and an empty one read the same document: name "home" with suffix ".ios"
    // reads "home.ios.json", with neither it reads "home.json".
    const std::string suffixText = request.suffix.value_or(std::string());
    NQURLRequestOptions options;
    options.isCancelled = [this] { return isCancelled(); };
    // The package base is no loadable address, so it has to be recognised here and sent to
    // packageDocument, which needs _package to be set.
    const bool fromPackage = base && _package && *base == packageBase();
    auto read = [&](const std::string& fileName) {
        return fromPackage ? packageDocument(fileName + ".json") : readDocument(base, fileName, options);
    };
    NQResult<std::vector<uint8_t>> bytes = read(request.name + suffixText);
    // Only a not-found error leads to the second read; any other failure of the suffixed document
    // is kept, so a broken "home.ios.json" is not hidden by a good "home.json". With an empty
    // suffix the second read would repeat the first.
    if (!bytes && request.suffixIsOptional && !suffixText.empty() && isMetadataNotFoundError(bytes.error())) {
        bytes = read(request.name);
    }
    // Tested before the error, so that a read that failed because it was cancelled is reported as
    // cancelled.
    if (isCancelled()) {
        fetched.cancelled = true;
        return fetched;
    }
    if (!bytes) {
        fetched.error = bytes.error();
        return fetched;
    }
    fetched.fileName = request.name + suffixText + ".json";
    fetched.size = bytes->size();
    NQResult<NQValue> parsed = NQJSON::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), fetched.fileName);
    if (parsed) {
        fetched.root = std::move(*parsed);
    } else {
        fetched.error = parsed.error();
    }
    return fetched;
}

// Passing no list for the reads means that the notification is posted before this returns.
NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base,
                                                                   std::string_view name,
                                                                   const std::optional<std::string>& suffix,
                                                                   bool suffixIsOptional, bool required) {
    return getMetadataFrom(base, {std::string(name), suffix, suffixIsOptional}, required, nullptr);
}

// The short form is the strict one: the suffix must match and a missing document is an error.
NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base,
                                                                   std::string_view name,
                                                                   const std::optional<std::string>& suffix) {
    return getMetadataFrom(base, name, suffix, false, true);
}

// An absent value comes back both for a cancelled operation and for an optional document that does
// not exist, so a caller that must tell them apart has to check isCancelled. Everything else that
// goes wrong is a failure carrying a localized description.
NQResult<NQValue> NQApplicationModelLoadOperation::getMetadataFrom(const NQMetadataBase& base,
                                                                   const NQDocumentRequest& request,
                                                                   bool required,
                                                                   std::vector<NQDocumentRead>* toTell) {
    if (isCancelled()) {
        return NQValue();
    }
    const std::string& name = request.name;
    // The name comes from metadata or from the application; it must not leave the metadata folder.
    if (std::optional<NQError> refused = NQSafePath::checkSegment(name)) {
        return NQFailure(*refused);
    }
    std::optional<NQMetadataActivity> activity;
    // Held in an optional declared at function level, so that the activity spans the whole fetch
    // and ends on every return path. Local reads go without one.
    if (!isLocal(base)) {
        activity.emplace();
    }

    std::optional<NQError> error;
    NQValue root;
    try {
        std::optional<NQFetchedDocument> fetched;
        // The prefetcher was started for one base, so a request for another base must not be
        // answered from it. When take gives nothing, the document is fetched directly below.
        if (_prefetcher && base == _readAheadBase) {
            fetched = _prefetcher->take(request);
        }
        if (!fetched) {
            fetched = fetchDocument(base, request);
        }
        if (fetched->cancelled) {
            return NQValue();
        }
        if (fetched->error) {
            error = std::move(fetched->error);
        } else {
            root = std::move(fetched->root);
            NQDocumentRead read{std::move(fetched->fileName), fetched->size};
            // With a list given, the read is only recorded and no notification is posted here;
            // telling observers is then up to the caller.
            if (toTell) {
                toTell->push_back(std::move(read));
            } else {
                didReadDocument(read);
            }
        }
    } catch (const std::exception& exception) {
        // An exception becomes an ordinary error, so it passes through the same description step
        // below as a failed read.
        logCaughtException(exception.what());
        error = NQError::defaultNQErrorWithDeveloperDescription(exception.what());
    }

    if (!error) {
        return root;
    }
    // Optional covers absence only: a document that exists but cannot be parsed still fails the
    // call when required is false.
    if (!required && isMetadataNotFoundError(*error)) {
        return NQValue();
    }
    // An error that already has a text for the user is returned unchanged. Otherwise it is wrapped
    // in one that names the document, with the first error kept as its cause.
    if (!error->hasUserInfoLocalizedDescription()) {
        NQValueDictionaryBuilder userInfo;
        userInfo.set(NQLocalizedDescriptionKey,
                     NQValue::string("The metadata " + name + " could not be loaded"));
        error = debugErrorInMetadata(NQValue::string(name), NQModelErrorDomain, userInfo.build(),
                                     std::make_shared<const NQError>(*error));
    }
    return NQFailure(*error);
}

// The operation is the sender, through shared_from_this, so it must be owned by a shared_ptr when
// a document is read.
void NQApplicationModelLoadOperation::didReadDocument(const NQDocumentRead& document) {
    NQNotificationCenter::defaultCenter()->postNotification(
        NQApplicationModelLoadOperationDidReadDocumentNotification, shared_from_this(),
        NQValue::dictionary(
            {{NQApplicationModelLoadOperationDocumentNameKey, NQValue::string(document.fileName)},
             {NQApplicationModelLoadOperationDocumentSizeKey, NQValue::unsignedInteger(document.size)}}));
}

// Decides both whether a read shows activity and whether reading ahead is allowed. The package
// counts as local because its bytes are already in memory.
bool NQApplicationModelLoadOperation::isLocal(const NQMetadataBase& base) const {
    return !base || base->isFileURL() || (_package && *base == packageBase());
}

NQApplicationModelLoadOperation::ReadingAhead::ReadingAhead(NQApplicationModelLoadOperation& operation,
                                                            const NQMetadataBase& base,
                                                            std::vector<NQDocumentRequest> plan)
    : _operation(operation) {
    // For a remote base or an empty plan no prefetcher is created, and getMetadataFrom fetches
    // each document when it is asked for.
    if (!operation.isLocal(base) || plan.empty()) {
        return;
    }
    operation._readAheadBase = base;
    // The fetch function holds the operation by reference and its own copy of the base, so the
    // prefetcher must not outlive the operation; the destructor below ends it.
    operation._prefetcher = std::make_unique<NQDocumentPrefetcher>(
        std::move(plan),
        [&operation, base](const NQDocumentRequest& request) {
            return operation.fetchDocument(base, request);
        },
        NQDocumentPrefetcher::Limits{});
}

NQApplicationModelLoadOperation::ReadingAhead::~ReadingAhead() {
    // The statistics must be taken before the reset destroys their source. The pointer is null
    // when the constructor started nothing, and the earlier statistics then stay as they were.
    if (_operation._prefetcher) {
        _operation._documentsReadAhead = _operation._prefetcher->statistics();
    }
    _operation._prefetcher.reset();
}

// The suffix fallback and the treatment of optional documents both rest on this test, so a new
// source of documents must report absence with NQFileErrors::notFoundError.
bool NQApplicationModelLoadOperation::isMetadataNotFoundError(const NQError& error) {
    return NQFileErrors::isNotFoundError(error);
}
