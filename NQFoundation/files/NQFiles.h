#pragma once

#include "NQFoundation/core/NQResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

// Whole-file reads and writes with the platform's file errors.
class NQFiles {
public:
    static constexpr std::size_t defaultMaximumSize = std::size_t{1} << 30;

    // The contents of a regular file; a missing file is NQFileReadNoSuchFileError,
    // a file larger than `maximumSize` NQFileReadTooLargeError. Anything else
    // (a FIFO, a device, a folder) is refused without blocking.
    static NQResult<std::vector<uint8_t>> dataWithContentsOfFile(const std::filesystem::path& path,
                                                                std::size_t maximumSize = defaultMaximumSize);
    // The same for a path that names a regular file itself, not through a
    // link; none when it does not (a link, a folder, a FIFO, nothing), for the
    // caller to look the path up its own way. One open, no lookup before it.
    static std::optional<NQResult<std::vector<uint8_t>>>
    dataWithContentsOfRegularFileNoLink(const std::filesystem::path& path,
                                        std::size_t maximumSize = defaultMaximumSize);
    // Writes `bytes` to a new file beside `path` and renames it over `path`,
    // so a reader never sees half a file. Mode 0600.
    static NQResult<void> writeDataAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);
    // The same for bytes in pieces, written one after the other.
    static NQResult<void> writeDataAtomically(const std::filesystem::path& path,
                                              std::span<const std::span<const uint8_t>> pieces);
    // Moves a file or folder; over an existing file when `replace`.
    static NQResult<void> moveItem(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
    // Removes a file or a folder with its contents; a missing item is no error.
    static NQResult<void> removeItem(const std::filesystem::path& path);
};
