#pragma once

#include "NQFoundation/archiving/NQFreshPages.h"
#include "NQFoundation/core/NQResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

// The bytes of a whole archive file, read into fresh pages (huge ones where
// the system gives them): a large file is read in pieces, each on a thread
// of its own, which writes its pages first. A file that is no regular file, or that changes size
// while it is read, is an error ("Could not read the archive file ...").
class NQArchiveFileInput {
public:
    static NQResult<NQArchiveFileInput> read(const std::filesystem::path& path);

    std::span<const uint8_t> bytes() const { return {static_cast<const uint8_t*>(_storage.pages()), _size}; }
    // The memory that holds the bytes, for the one who keeps them.
    NQFreshPages takeStorage() { return std::move(_storage); }

private:
    NQArchiveFileInput(NQFreshPages storage, std::size_t size) : _storage(std::move(storage)), _size(size) {}

    NQFreshPages _storage;
    std::size_t _size = 0;
};
