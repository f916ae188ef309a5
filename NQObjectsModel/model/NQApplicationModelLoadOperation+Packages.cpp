/*
 * Downloads the metadata as one zip package, checks its signature and keeps it open in memory as
 * the source of later document reads. downloadZippedMetadataFrom tries the candidate URLs in order
 * and hands the first package received to openPackage, which sets _package. From then on,
 * documents asked for under packageBase() come from packageDocument instead of the network. The
 * order of download, signature check and opening matters, since the archive must not be parsed
 * before its bytes are verified.
 */
#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/net/NQURLLoader.h"
#include "NQFoundation/notifications/NQNotificationCenter.h"
#include "NQFoundation/zip/ZipArchive.h"
#include "NQObjectsModel/model/NQMetadataActivity.h"
#include "NQObjectsModel/model/NQModelLoadOperationContext.h"

#include <exception>

const std::string NQApplicationModelLoadOperationPackageDownloadProgressNotification =
    "NQApplicationModelLoadOperationPackageDownloadProgressNotification";
const std::string NQApplicationModelLoadOperationPackageURLKey = "NQMetadataPackageURL";
const std::string NQApplicationModelLoadOperationReceivedBytesKey = "NQMetadataPackageReceivedBytes";
const std::string NQApplicationModelLoadOperationExpectedBytesKey = "NQMetadataPackageExpectedBytes";

namespace {

void postDownloadProgress(const std::shared_ptr<NQObject>& operation, const NQURL& url, uint64_t received,
                          std::optional<uint64_t> expected) {
    NQValueDictionaryBuilder info;
    info.set(NQApplicationModelLoadOperationPackageURLKey, NQValue::string(url.absoluteString()));
    info.set(NQApplicationModelLoadOperationReceivedBytesKey, NQValue::unsignedInteger(received));
    // The expected size is left out of the notification when it is not known, so observers must
    // cope with the key missing.
    if (expected) {
        info.set(NQApplicationModelLoadOperationExpectedBytesKey, NQValue::unsignedInteger(*expected));
    }
    NQNotificationCenter::defaultCenter()->postNotification(
        NQApplicationModelLoadOperationPackageDownloadProgressNotification, operation, info.build());
}

} // namespace

// True means that _package is open, false means only that the operation was cancelled, and every
// other outcome is a failure.
NQResult<bool> NQApplicationModelLoadOperation::downloadZippedMetadataFrom(const NQURL& metadataBaseURL) {
    if (isCancelled()) {
        return false;
    }
    const std::shared_ptr<NQApplication> application = modelLoadContext()->applicationToLoad();
    std::optional<NQError> error;
    bool unzipped = false;
    {
        // The inner block ends the activity before the outcome is turned into a result.
        NQMetadataActivity activity;
        NQURLRequestOptions options;
        options.isCancelled = [this] { return isCancelled(); };
        try {
            for (const NQURL& url : zipFileURLsFromApplication(application, metadataBaseURL)) {
                // The callback refers to the loop's current url, so it is replaced in each round
                // before the next download starts.
                options.progress = [this, &url](uint64_t received, std::optional<uint64_t> expected) {
                    postDownloadProgress(shared_from_this(), url, received, expected);
                };
                NQResult<std::vector<uint8_t>> package = NQURLLoader::dataWithContentsOfURL(url, options);
                if (isCancelled()) {
                    return false;
                }
                if (!package) {
                    // Kept in case no later URL delivers; after several failed downloads the last
                    // error is the one reported. When a later package opens, the assignment from
                    // openPackage clears it.
                    error = package.error();
                    continue;
                }
                // The first package read decides; no other is tried.
                error = openPackage(std::move(*package), application);
                // openPackage also returns no error when it stops for cancellation, so the absence
                // of an error alone does not prove that a package is open.
                unzipped = !error && !isCancelled();
                break;
            }
        } catch (const std::exception& exception) {
            logCaughtException(exception.what());
            error = NQError::defaultNQErrorWithDeveloperDescription(exception.what());
        }
    }
    if (isCancelled()) {
        return false;
    }
    // Without an error this is reached when there was no URL to try; the failure then has no cause
    // attached.
    if (error || !unzipped) {
        if (error && error->hasUserInfoLocalizedDescription()) {
            return NQFailure(*error);
        }
        NQValueDictionaryBuilder userInfo;
        userInfo.set(NQLocalizedDescriptionKey, NQValue::string("The zipped metadata could not be loaded"));
        return NQFailure(debugErrorInMetadata(NQValue(), NQModelErrorDomain, userInfo.build(),
                                              error ? std::make_shared<const NQError>(*error) : nullptr));
    }
    return true;
}

// A marker compared by equality, not an address to load: fetchDocument and isLocal recognise it
// while a package is open. The static keeps the returned reference valid.
const NQURL& NQApplicationModelLoadOperation::packageBase() {
    static const NQURL base = *NQURL::URLWithString("nqpackage:///");
    return base;
}

std::optional<NQError> NQApplicationModelLoadOperation::openPackage(std::vector<uint8_t> package,
                                                                    const std::shared_ptr<NQApplication>& application) {
    // A true result means that the signature was refused.
    if (validateSignatureForNQQVData(package, application)) {
        return debugErrorInMetadata(NQValue(), std::string("Invalid signature for metadata file."));
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    // The verified bytes are the package: its entries are checked, then read
    // from memory as the documents are asked for.
    auto archive = std::make_unique<ZipArchive>();
    if (NQResult<void> opened = archive->UnzipOpenData(std::move(package)); !opened) {
        return unzipError(opened.error());
    }
    // Set only after the archive has opened, so a refused, cancelled or unreadable package leaves
    // _package as it was.
    _package = std::move(archive);
    return std::nullopt;
}

// Needs an open _package, which fetchDocument checks first. A failure of the archive itself is
// passed on, while a missing entry becomes a not-found error, so that the suffix fallback and
// optional documents work as they do for other sources.
NQResult<std::vector<uint8_t>> NQApplicationModelLoadOperation::packageDocument(const std::string& fileName) const {
    std::optional<std::vector<uint8_t>> bytes = NQ_TRY(_package->dataOfFile(fileName));
    if (!bytes) {
        return NQFailure(NQFileErrors::notFoundError("package entry " + fileName));
    }
    return std::move(*bytes);
}

// Keeps the archive's own error as the cause beneath a description meant for the user.
NQError NQApplicationModelLoadOperation::unzipError(const NQError& cause) {
    NQValueDictionaryBuilder userInfo;
    userInfo.set(NQLocalizedDescriptionKey, NQValue::string("Could not unzip metadata file."));
    return debugErrorInMetadata(NQValue(), NQModelErrorDomain, userInfo.build(),
                                std::make_shared<const NQError>(cause));
}
