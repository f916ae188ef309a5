/*
 * Builds the errors that file operations report, all in one domain and all carrying a description
 * and the path. The read and write variants translate errno into a code and then go through the
 * common builder, keeping the system's own message in the description so that an errno without a
 * specific code can still be told apart.
 */
#include "NQFoundation/files/NQFileErrors.h"

#include <cerrno>
#include <cstring>

// The text differs from the constant's name, so compare domains through the constant.
const std::string NQCocoaErrorDomain = "NSCocoaErrorDomain";
const std::string NQFilePathErrorKey = "NSFilePath";
const std::string NQURLErrorFailingURLStringErrorKey = "NSErrorFailingURLStringKey";

NQError NQFileErrors::error(int64_t code, std::string_view developerDescription, const std::filesystem::path& path) {
    NQValueDictionaryBuilder info;
    info.set(NQDeveloperDescriptionKey, NQValue::string(developerDescription));
    info.set(NQFilePathErrorKey, NQValue::string(path.string()));
    return NQError(NQCocoaErrorDomain, code, info.build());
}

NQError NQFileErrors::readError(int errnoValue, const std::filesystem::path& path) {
    int64_t code = NQFileReadUnknownError;
    switch (errnoValue) {
    case ENOENT:
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    case ENOTDIR:
        code = NQFileReadNoSuchFileError;
        break;
    case EACCES:
    case EPERM:
        code = NQFileReadNoPermissionError;
        break;
    case EFBIG:
        code = NQFileReadTooLargeError;
        break;
    default:
        break;
    }
    return error(code, "The file '" + path.string() + "' could not be read: " + std::strerror(errnoValue), path);
}

NQError NQFileErrors::writeError(int errnoValue, const std::filesystem::path& path) {
    int64_t code = NQFileWriteUnknownError;
    switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
        code = NQFileWriteNoPermissionError;
        break;
    case ENOSPC:
    case EDQUOT:
        code = NQFileWriteOutOfSpaceError;
        break;
    // For writes, a missing path has its own code, different from the one readError gives for the
    // same errno.
    case ENOENT:
    case ENOTDIR:
        code = NQFileNoSuchFileError;
        break;
    default:
        break;
    }
    return error(code, "The file '" + path.string() + "' could not be written: " + std::strerror(errnoValue), path);
}

// The text serves both as the subject of the message and as the error's path.
NQError NQFileErrors::notFoundError(std::string_view what) {
    return error(NQFileReadNoSuchFileError, std::string(what) + " does not exist.", std::filesystem::path(what));
}

bool NQFileErrors::isNotFoundError(const NQError& error) {
    return error.domain() == NQCocoaErrorDomain &&
           (error.code() == NQFileReadUnknownError || error.code() == NQFileReadNoSuchFileError);
}
