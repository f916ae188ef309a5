/*
 * Makes uniquely named empty files and folders in the temporary folder and answers them as file
 * URLs. A folder is made through NQTemporaryFolder, a file here with mkstemps, and neither is
 * removed by this code afterwards.
 */
#include "NQFoundation/files/NQTemporaryFiles.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQSafePath.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/net/NQURL.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

std::filesystem::path NQTemporaryFiles::temporaryDirectory() {
    std::error_code error;
    auto base = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : base;
}

NQResult<NQURL> NQTemporaryFiles::createUniqueTemporaryFileURL(bool isDirectory) {
    if (!isDirectory) {
        return createUniqueTemporaryFileURLWithExtension({});
    }
    auto folder = NQ_TRY(NQTemporaryFolder::create("nq"));
    // Without release, the destructor of `folder` would delete the new folder on return.
    return NQURL::fileURLWithPath(folder.release(), true);
}

NQResult<NQURL> NQTemporaryFiles::createUniqueTemporaryFileURLWithExtension(std::string_view extension) {
    std::string suffix;
    if (!extension.empty()) {
        if (auto error = NQSafePath::checkSegment(extension)) {
            return NQFailure(*error);
        }
        suffix = "." + std::string(extension);
    }
    auto pattern = (temporaryDirectory() / ("nq-XXXXXX" + suffix)).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemps writes the chosen name into the buffer, hence the writable copy. It needs the
    // suffix length to find the X's: 4 for ".png".
    int descriptor = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (descriptor < 0) {
        return NQFailure(NQFileErrors::writeError(errno, pattern));
    }
    ::close(descriptor);
    return NQURL::fileURLWithPath(buffer.data(), false);
}
