#pragma once

#include "NQFoundation/core/NQResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Limits applied to a package before anything is extracted.
struct NQZipLimits {
    std::size_t maximumEntryCount = 100000;
    uint64_t maximumTotalSize = uint64_t{2} << 30;
    uint64_t maximumEntrySize = uint64_t{1} << 30;
};

// Reads a zip package (libzip) and extracts it into a folder, or serves its
// files from memory. Packages come from outside: UnzipFileTo and
// UnzipOpenData check every entry first (no absolute or empty names, no "."
// or ".." segments, no "\\" or NUL, no links, devices or other special files,
// no encrypted entries, nothing resolving outside the folder or the package,
// no file below a file, sizes within the limits) and refuse the whole
// package, writing or serving nothing, when one fails. An entry that declares
// no file type (made on a system that records none, or with permission bits
// only) is a plain file.
class ZipArchive {
public:
    explicit ZipArchive(NQZipLimits limits = {});
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    // Opens the package at `path` (a previously open one is closed first).
    NQResult<void> UnzipOpenFile(const std::filesystem::path& path);
    // Extracts every entry into `folder` (created when missing). An existing
    // file is replaced when `overWrite`, else kept. When writing fails midway,
    // what this call created is removed again.
    NQResult<void> UnzipFileTo(const std::filesystem::path& folder, bool overWrite);
    // Opens a package held in memory (its bytes are kept) and checks every
    // entry as UnzipFileTo does; its files are then read with dataOfFile,
    // nothing is written.
    NQResult<void> UnzipOpenData(std::vector<uint8_t> bytes);
    // The bytes of a file of a package opened with UnzipOpenData, by its path
    // in the package ("main.json", "images/logo.png"): none when the package
    // has no such file; an error when the entry is damaged or holds more than
    // it declares. Several threads may read files at once.
    NQResult<std::optional<std::vector<uint8_t>>> dataOfFile(std::string_view path) const;
    // Closes the package; false when none was open.
    bool UnzipCloseFile();

    bool isOpen() const { return _archive != nullptr; }
    // The number of entries of the open package (0 when none is open).
    std::size_t entryCount() const;

private:
    struct Archive;
    struct ArchiveCloser {
        void operator()(Archive* archive) const;
    };
    NQZipLimits _limits;
    std::unique_ptr<Archive, ArchiveCloser> _archive;
};
