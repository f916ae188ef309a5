#include "NQFoundation/files/NQAtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

using Failure = NQAtomicFile::Failure;

std::expected<NQAtomicFile, Failure> NQAtomicFile::create(const std::filesystem::path& destination) {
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
      _descriptor(std::exchange(other._descriptor, -1)), _committed(std::exchange(other._committed, true)),
      _failure(other._failure) {}

NQAtomicFile& NQAtomicFile::operator=(NQAtomicFile&& other) noexcept {
    if (this != &other) {
        discard();
        _destination = std::move(other._destination);
        _temporary = std::move(other._temporary);
        _descriptor = std::exchange(other._descriptor, -1);
        _committed = std::exchange(other._committed, true);
        _failure = other._failure;
    }
    return *this;
}

NQAtomicFile::~NQAtomicFile() {
    discard();
}

void NQAtomicFile::discard() noexcept {
    if (_descriptor >= 0) {
        ::close(std::exchange(_descriptor, -1));
    }
    if (!_committed) {
        ::unlink(_temporary.c_str());
        _committed = true;
    }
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

std::optional<Failure> NQAtomicFile::commit(bool flushToDisk) {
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
    if (::close(std::exchange(_descriptor, -1)) != 0) {
        return fail(Failure::Step::Write);
    }
    if (::rename(_temporary.c_str(), _destination.c_str()) != 0) {
        return fail(Failure::Step::Replace);
    }
    _committed = true;
    return std::nullopt;
}
