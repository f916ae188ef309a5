// The package reader: any bytes as a package are refused or extracted, and
// nothing is ever written outside the folder it extracts into.

#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/zip/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>

namespace {
// One folder for the process: the package and the folder it extracts into.
std::optional<NQTemporaryFolder> workFolder;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    workFolder.emplace(NQTemporaryFolder::create("nq-fuzz-package").value());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::filesystem::path package = workFolder->path() / "app.ios.nqqv";
    const std::filesystem::path target = workFolder->path() / "out";
    if (!NQFiles::writeDataAtomically(package, std::span<const uint8_t>(data, size))) {
        std::abort();
    }
    {
        // Small limits, so that a lying size is found quickly.
        ZipArchive archive(NQZipLimits{.maximumEntryCount = 1000,
                                       .maximumTotalSize = uint64_t{64} << 20,
                                       .maximumEntrySize = uint64_t{16} << 20});
        if (archive.UnzipOpenFile(package)) {
            (void)archive.UnzipFileTo(target, true);
        }
    }
    // Beside the package there is at most the target folder.
    for (const auto& entry : std::filesystem::directory_iterator(workFolder->path())) {
        if (entry.path() != package && entry.path() != target) {
            std::abort();
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(target, ignored);
    return 0;
}
