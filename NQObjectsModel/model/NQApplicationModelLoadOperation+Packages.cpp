#include "NQObjectsModel/model/NQApplicationModelLoadOperation.h"

#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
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
    if (expected) {
        info.set(NQApplicationModelLoadOperationExpectedBytesKey, NQValue::unsignedInteger(*expected));
    }
    NQNotificationCenter::defaultCenter()->postNotification(
        NQApplicationModelLoadOperationPackageDownloadProgressNotification, operation, info.build());
}

} // namespace

NQResult<bool> NQApplicationModelLoadOperation::downloadZippedMetadataFrom(const NQURL& metadataBaseURL) {
    if (isCancelled()) {
        return false;
    }
    const std::shared_ptr<NQApplication> application = modelLoadContext()->applicationToLoad();
    std::optional<NQError> error;
    bool unzipped = false;
    {
        NQMetadataActivity activity;
        NQURLRequestOptions options;
        options.isCancelled = [this] { return isCancelled(); };
        try {
            for (const NQURL& url : zipFileURLsFromApplication(application, metadataBaseURL)) {
                options.progress = [this, &url](uint64_t received, std::optional<uint64_t> expected) {
                    postDownloadProgress(shared_from_this(), url, received, expected);
                };
                NQResult<std::vector<uint8_t>> package = NQURLLoader::dataWithContentsOfURL(url, options);
                if (isCancelled()) {
                    return false;
                }
                if (!package) {
                    error = package.error();
                    continue;
                }
                // The first package read decides; no other is tried.
                error = unzipPackage(url, *package, application);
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

std::optional<NQError>
NQApplicationModelLoadOperation::unzipPackage(const NQURL& url, const std::vector<uint8_t>& package,
                                              const std::shared_ptr<NQApplication>& application) {
    NQResult<NQTemporaryFolder> folder = NQTemporaryFolder::create("nqmetadata");
    if (!folder) {
        return folder.error();
    }
    // From here on the operation owns the folder and removes it when the load ends.
    _temporaryFolder = folder->release();

    NQResult<std::string> fileName = zipFileNameFromURL(url);
    if (!fileName) {
        return fileName.error();
    }
    const std::filesystem::path packageFile = *_temporaryFolder / *fileName;
    if (NQResult<void> written = NQFiles::writeDataAtomically(packageFile, package); !written) {
        return written.error();
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    if (validateSignatureForNQQVFileAtURL(packageFile, application)) {
        return debugErrorInMetadata(NQValue(), std::string("Invalid signature for metadata file."));
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    ZipArchive archive;
    if (NQResult<void> opened = archive.UnzipOpenFile(packageFile); !opened) {
        return unzipError(opened.error());
    }
    if (isCancelled()) {
        return std::nullopt;
    }
    if (NQResult<void> extracted = archive.UnzipFileTo(*_temporaryFolder, true); !extracted) {
        return unzipError(extracted.error());
    }
    return std::nullopt;
}

NQError NQApplicationModelLoadOperation::unzipError(const NQError& cause) {
    NQValueDictionaryBuilder userInfo;
    userInfo.set(NQLocalizedDescriptionKey, NQValue::string("Could not unzip metadata file."));
    return debugErrorInMetadata(NQValue(), NQModelErrorDomain, userInfo.build(),
                                std::make_shared<const NQError>(cause));
}
