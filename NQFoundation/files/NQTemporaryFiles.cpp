#include "NQFoundation/files/NQTemporaryFiles.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/net/NQURL.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string temporaryPattern(std::string_view suffix) {
    std::error_code error;
    auto base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    return (base / ("nq-XXXXXX" + std::string(suffix))).string();
}

} // namespace

NQResult<NQURL> NQTemporaryFiles::createUniqueTemporaryFileURL(bool isDirectory) {
    if (!isDirectory) {
        return createUniqueTemporaryFileURLWithExtension({});
    }
    auto pattern = temporaryPattern({});
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        return NQFailure(NQFileErrors::writeError(errno, pattern));
    }
    return NQURL::fileURLWithPath(buffer.data(), true);
}

NQResult<NQURL> NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension(std::string_view extension) {
    std::string suffix;
    if (!extension.empty()) {
        if (auto error = NQSafePath::checkSegment(extension)) {
            return NQFailure(*error);
        }
        suffix = "." + std::string(extension);
    }
    auto pattern = temporaryPattern(suffix);
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int descriptor = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (descriptor < 0) {
        return NQFailure(NQFileErrors::writeError(errno, pattern));
    }
    ::close(descriptor);
    return NQURL::fileURLWithPath(buffer.data(), false);
}
