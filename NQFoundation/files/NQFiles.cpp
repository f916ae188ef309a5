#include "NQFoundation/files/NQFiles.h"

#include "NQFoundation/files/NQAtomicFile.h"
#include "NQFoundation/files/NQFileErrors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor when leaving scope.
class Descriptor {
public:
    explicit Descriptor(int value) : _value(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_value >= 0) {
            ::close(_value);
        }
    }
    int get() const { return _value; }

private:
    int _value;
};

// The contents of the regular file of `status` open at `file`; `path` names it in errors.
NQResult<std::vector<uint8_t>> readOpenFile(const Descriptor& file, const struct stat& status,
                                            const std::filesystem::path& path, std::size_t maximumSize) {
    if (static_cast<uint64_t>(status.st_size) > maximumSize) {
        return NQFailure(NQFileErrors::readError(EFBIG, path));
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    // Reads into `into` (or the bytes); answers the count, 0 at the end, or none after setting errno.
    auto readSome = [&file](uint8_t* into, std::size_t room) -> std::optional<std::size_t> {
        while (true) {
            auto count = ::read(file.get(), into, room);
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                return std::nullopt;
            }
        }
    };
    while (filled < bytes.size()) {
        std::optional<std::size_t> count = readSome(bytes.data() + filled, bytes.size() - filled);
        if (!count) {
            return NQFailure(NQFileErrors::readError(errno, path));
        }
        if (*count == 0) {
            break;
        }
        filled += *count;
    }
    // The file may have grown since fstat: read on until its end or the
    // limit, through a small buffer, so that the usual file (read whole
    // already) costs one more read and no larger allocation.
    uint8_t more[4096];
    while (filled == bytes.size()) {
        std::optional<std::size_t> count = readSome(more, sizeof more);
        if (!count) {
            return NQFailure(NQFileErrors::readError(errno, path));
        }
        if (*count == 0) {
            break;
        }
        if (*count > maximumSize - filled) {
            return NQFailure(NQFileErrors::readError(EFBIG, path));
        }
        bytes.insert(bytes.end(), more, more + *count);
        filled += *count;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

NQResult<std::vector<uint8_t>> NQFiles::dataWithContentsOfFile(const std::filesystem::path& path,
                                                               std::size_t maximumSize) {
    // Without blocking: opening a FIFO or a device put in place of a file
    // must not wait for a writer; such a file is refused below.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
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
