#include "NQFoundation/files/NQAtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

using Failure = NQAtomicFile::Failure;

namespace {

std::atomic<bool> unnamedAllowed{true};

// An unnamed file is named through /proc, as any process may (naming the
// descriptor itself takes a privilege): without /proc, files are named from the start.
bool canNameDescriptors() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// A name beside the destination in the form mkstemp gives. It is fresh if
// no file has it yet, which the link that takes it checks: a link never
// replaces a file nor follows one.
std::string candidateName(const std::filesystem::path& destination) {
    static constexpr std::string_view letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::minstd_rand random(std::random_device{}());
    std::string name = destination.string() + ".XXXXXX";
    for (std::size_t at = name.size() - 6; at < name.size(); ++at) {
        name[at] = letters[random() % letters.size()];
    }
    return name;
}

// Names taken by other files before the unnamed file gives up.
constexpr int nameAttempts = 100;

} // namespace

bool NQAtomicFile::unnamedFilesAllowed() {
    return unnamedAllowed.load(std::memory_order_relaxed);
}

void NQAtomicFile::setUnnamedFilesAllowed(bool allowed) {
    unnamedAllowed.store(allowed, std::memory_order_relaxed);
}

std::expected<NQAtomicFile, Failure> NQAtomicFile::create(const std::filesystem::path& destination) {
    if (unnamedFilesAllowed() && canNameDescriptors()) {
        const std::filesystem::path folder = destination.parent_path();
        int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            return NQAtomicFile(destination, {}, descriptor);
        }
        // A file system without unnamed files; any other failure the named
        // file meets as well, and reports.
    }
    std::string pattern = destination.string() + ".XXXXXX";
    int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return std::unexpected(Failure{Failure::Step::Create, errno});
    }
    return NQAtomicFile(destination, pattern, descriptor);
}

NQAtomicFile::NQAtomicFile(std::filesystem::path destination, std::filesystem::path temporary, int descriptor)
    : _destination(std::move(destination)), _temporary(std::move(temporary)), _descriptor(descriptor) {}

NQAtomicFile::NQAtomicFile(NQAtomicFile&& other) noexcept
    : _destination(std::move(other._destination)), _temporary(std::move(other._temporary)),
      _descriptor(std::exchange(other._descriptor, -1)), _replaced(std::exchange(other._replaced, -1)),
      _committed(std::exchange(other._committed, true)), _failure(other._failure) {}

NQAtomicFile& NQAtomicFile::operator=(NQAtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        _destination = std::move(other._destination);
        _temporary = std::move(other._temporary);
        _descriptor = std::exchange(other._descriptor, -1);
        _replaced = std::exchange(other._replaced, -1);
        _committed = std::exchange(other._committed, true);
        _failure = other._failure;
    }
    return *this;
}

NQAtomicFile::~NQAtomicFile() {
    discard();
}

void NQAtomicFile::discard() noexcept {
    for (int* descriptor : {&_descriptor, &_replaced}) {
        if (*descriptor >= 0) {
            ::close(std::exchange(*descriptor, -1));
        }
    }
    if (!_committed && !_temporary.empty()) {
        ::unlink(_temporary.c_str());
    }
    _committed = true;
}

std::optional<Failure> NQAtomicFile::fail(Failure::Step step) {
    _failure = Failure{step, errno};
    return _failure;
}

std::optional<Failure> NQAtomicFile::append(std::span<const uint8_t> bytes) {
    while (!_failure && !bytes.empty()) {
        ssize_t count = ::write(_descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno != EINTR) {
            return fail(Failure::Step::Write);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    }
    return _failure;
}

std::optional<Failure> NQAtomicFile::overwrite(uint64_t position, std::span<const uint8_t> bytes) {
    while (!_failure && !bytes.empty()) {
        ssize_t count = ::pwrite(_descriptor, bytes.data(), bytes.size(), static_cast<off_t>(position));
        if (count < 0 && errno != EINTR) {
            return fail(Failure::Step::Write);
        }
        const auto written = static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        bytes = bytes.subspan(written);
        position += written;
    }
    return _failure;
}

std::optional<Failure> NQAtomicFile::read(const std::function<void(std::span<const uint8_t>)>& piece) {
    std::vector<uint8_t> buffer(std::size_t(1) << 20);
    for (uint64_t position = 0; !_failure;) {
        ssize_t count = ::pread(_descriptor, buffer.data(), buffer.size(), static_cast<off_t>(position));
        if (count < 0 && errno != EINTR) {
            return fail(Failure::Step::Read);
        }
        if (count == 0) {
            break;
        }
        if (count > 0) {
            piece(std::span(buffer).first(static_cast<std::size_t>(count)));
            position += static_cast<uint64_t>(count);
        }
    }
    return _failure;
}

std::optional<Failure> NQAtomicFile::commit(bool flushToDisk, Replacing replacing) {
    if (_failure) {
        return _failure;
    }
    if (_committed || _descriptor < 0) {
        errno = EINVAL;
        return fail(Failure::Step::Replace);
    }
    if (flushToDisk && ::fsync(_descriptor) != 0) {
        return fail(Failure::Step::Write);
    }
    // A name only now, that the file is whole: a stray is left only by an
    // end between this link and the rename.
    if (_temporary.empty()) {
        if (std::optional<Failure> failed = linkBesideDestination()) {
            return failed;
        }
    }
    if (::close(std::exchange(_descriptor, -1)) != 0) {
        return fail(Failure::Step::Write);
    }
    // A hold on the file being replaced, without opening it (it may be
    // anything, or nothing): the rename then only unlinks it.
    _replaced = ::open(_destination.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    // Where the old file cannot be unlinked (a folder, say), the rename
    // answers why.
    if (replacing == Replacing::oldFileFirst && _replaced >= 0) {
        (void)::unlink(_destination.c_str());
    }
    if (::rename(_temporary.c_str(), _destination.c_str()) != 0) {
        return fail(Failure::Step::Replace);
    }
    _committed = true;
    return std::nullopt;
}

std::optional<Failure> NQAtomicFile::linkBesideDestination() {
    const std::string descriptor = "/proc/self/fd/" + std::to_string(_descriptor);
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        std::string candidate = candidateName(_destination);
        if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            _temporary = std::move(candidate);
            return std::nullopt;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return fail(Failure::Step::Replace);
}
