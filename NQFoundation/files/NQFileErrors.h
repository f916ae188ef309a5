#pragma once

#include "NQFoundation/core/NQError.h"

#include <filesystem>
#include <string>
#include <string_view>

// The platform's file error domain. Its read failures are what the metadata
// loader tells "document missing" (260, and the unspecific 256) from other
// faults, so every file and "not found" failure of this layer uses it.
extern const std::string NQCocoaErrorDomain;

// User-info keys naming what failed.
extern const std::string NQFilePathErrorKey;
extern const std::string NQURLErrorFailingURLStringErrorKey;

enum : int64_t {
    NQFileNoSuchFileError = 4,
    NQFileReadUnknownError = 256,
    NQFileReadNoPermissionError = 257,
    NQFileReadNoSuchFileError = 260,
    NQFileReadTooLargeError = 263,
    NQFileWriteUnknownError = 512,
    NQFileWriteNoPermissionError = 513,
    NQFileWriteOutOfSpaceError = 640,
};

// Platform errors carry a developer description and what failed, but no
// localized description: callers that show an error wrap it in their own text.
class NQFileErrors {
public:
    static NQError error(int64_t code, std::string_view developerDescription, const std::filesystem::path& path);
    // The read error for an errno value of a failed open or read of `path`.
    static NQError readError(int errnoValue, const std::filesystem::path& path);
    // The write error for an errno value of a failed create or write of `path`.
    static NQError writeError(int errnoValue, const std::filesystem::path& path);
    // The "no such file" read error for a resource that is not there (`what` names it).
    static NQError notFoundError(std::string_view what);
    // True for the file-domain codes 256 and 260.
    static bool isNotFoundError(const NQError& error);
};
