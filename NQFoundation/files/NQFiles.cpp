#include "NQFoundation/files/NQFiles.h"

#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/files/NQFileDescriptor.h"
#include "NQFoundation/files/NQFileErrors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads go through a buffer of at most this size, small enough to stay in
// the cache: read straight into its vector, a large file would have the
// vector zero-filled first, a pass over memory of its own.
constexpr std::size_t readChunkBytes = std::size_t{256} << 10;
constexpr std::size_t smallestReadBytes = 4096;

// The contents of the regular file of `status` open at `file`; `path` names it in errors.
NQResult<std::vector<uint8_t>> readOpenFile(const NQFileDescriptor& file, const struct stat& status,
                                            const std::filesystem::path& path, std::size_t maximumSize) {
    if (static_cast<uint64_t>(status.st_size) > maximumSize) {
        return NQFailure(NQFileErrors::readError(EFBIG, path));
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    std::vector<uint8_t> bytes;
    bytes.reserve(size + 1);
    // A small file is read with room for more than fstat gave: a read that
    // stops short of it at that size has met the end, so that the usual file
    // costs one read. A file that has grown since, or whose size says less
    // than it holds (as the kernel's own files do), is read on until the end
    // or the limit.
    const std::size_t room = std::clamp(size + 1, smallestReadBytes, readChunkBytes);
    std::unique_ptr<uint8_t[]> buffer = std::make_unique_for_overwrite<uint8_t[]>(room);
    while (true) {
        auto count = ::read(file.get(), buffer.get(), room);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return NQFailure(NQFileErrors::readError(errno, path));
        }
        if (count == 0) {
            break;
        }
        if (static_cast<std::size_t>(count) > maximumSize - bytes.size()) {
            return NQFailure(NQFileErrors::readError(EFBIG, path));
        }
        bytes.insert(bytes.end(), buffer.get(), buffer.get() + count);
        if (bytes.size() == size && static_cast<std::size_t>(count) < room) {
            break;
        }
    }
    return bytes;
}

} // namespace

NQResult<std::vector<uint8_t>> NQFiles::dataWithContentsOfFile(const std::filesystem::path& path,
                                                               std::size_t maximumSize) {
    // Without blocking: opening a FIFO or a device put in place of a file
    // must not wait for a writer; such a file is refused below.
    NQFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return NQFailure(NQFileErrors::readError(errno, path));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return NQFailure(NQFileErrors::readError(errno, path));
    }
    if (!S_ISREG(status.st_mode)) {
        return NQFailure(NQFileErrors::error(NQFileReadUnknownError,
                                             "'" + path.string() + "' is not a regular file.", path));
    }
    return readOpenFile(file, status, path, maximumSize);
}

std::optional<NQResult<std::vector<uint8_t>>>
NQFiles::dataWithContentsOfRegularFileNoLink(const std::filesystem::path& path, std::size_t maximumSize) {
    NQFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return readOpenFile(file, status, path, maximumSize);
}

NQResult<void> NQFiles::writeDataAtomically(const std::filesystem::path& path,
                                            std::span<const uint8_t> bytes) {
    return writeDataAtomically(path, std::span<const std::span<const uint8_t>>(&bytes, 1));
}

NQResult<void> NQFiles::writeDataAtomically(const std::filesystem::path& path,
                                            std::span<const std::span<const uint8_t>> pieces) {
    std::expected<NQAtomicFile, NQAtomicFile::Failure> file = NQAtomicFile::create(path);
    if (!file) {
        return NQFailure(NQFileErrors::writeError(file.error().code, path));
    }
    for (std::span<const uint8_t> bytes : pieces) {
        if (std::optional<NQAtomicFile::Failure> failed = file->append(bytes)) {
            return NQFailure(NQFileErrors::writeError(failed->code, path));
        }
    }
    if (std::optional<NQAtomicFile::Failure> failed = file->commit(false)) {
        return NQFailure(NQFileErrors::writeError(failed->code, path));
    }
    return {};
}

NQResult<void> NQFiles::moveItem(const std::filesystem::path& from, const std::filesystem::path& to,
                                 bool replace) {
    if (!replace) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
            return NQFailure(NQFileErrors::writeError(EEXIST, to));
        }
    }
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return {};
    }
    if (errno != EXDEV) {
        return NQFailure(NQFileErrors::writeError(errno, to));
    }
    std::error_code error;
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        return NQFailure(NQFileErrors::writeError(error.value(), to));
    }
    std::filesystem::remove_all(from, error);
    return {};
}

NQResult<void> NQFiles::removeItem(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return NQFailure(NQFileErrors::writeError(error.value(), path));
    }
    return {};
}
