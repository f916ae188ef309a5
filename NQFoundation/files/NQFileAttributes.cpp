/*
 * Reads and writes extended attributes and access times through Linux system calls that take a
 * path. Failures are turned into NQError values by NQFileErrors from the errno of the call, except
 * that a missing attribute is an empty result and not an error. Dates cross between NQDate's
 * fractional seconds and the system's pair of seconds and nanoseconds.
 */
#include "NQFoundation/files/NQFileAttributes.h"

#include "NQFoundation/files/NQFileErrors.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <string>

namespace {
std::string platformName(std::string_view name) {
    return "user." + std::string(name);
}

constexpr double nanosecondsPerSecond = 1e9;
} // namespace

std::optional<NQError> NQFileAttributes::setExtendedAttribute(const std::filesystem::path& path,
                                                              std::string_view name,
                                                              std::span<const uint8_t> value) {
    // Flags of 0 create the attribute or replace an existing one.
    if (::setxattr(path.c_str(), platformName(name).c_str(), value.data(), value.size(), 0) != 0) {
        return NQFileErrors::writeError(errno, path);
    }
    return std::nullopt;
}

NQResult<std::optional<std::vector<uint8_t>>> NQFileAttributes::extendedAttribute(const std::filesystem::path& path,
                                                                                 std::string_view name) {
    const std::string attribute = platformName(name);
    // The first call, with no buffer, only asks for the size; the second fetches the bytes.
    // Another process may change the attribute in between, hence the loop.
    for (;;) {
        ssize_t size = ::getxattr(path.c_str(), attribute.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA) {
                return std::optional<std::vector<uint8_t>>();
            }
            return NQFailure(NQFileErrors::readError(errno, path));
        }
        std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
        ssize_t read = ::getxattr(path.c_str(), attribute.c_str(), bytes.data(), bytes.size());
        if (read >= 0) {
            // The value may have shrunk since it was measured, so the count actually read sets the
            // length.
            bytes.resize(static_cast<std::size_t>(read));
            return std::optional<std::vector<uint8_t>>(std::move(bytes));
        }
        if (errno != ERANGE) {
            return NQFailure(NQFileErrors::readError(errno, path));
        }
        // The attribute grew between the two calls: ask again.
    }
}

NQResult<NQDate> NQFileAttributes::contentAccessDate(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return NQFailure(NQFileErrors::readError(errno, path));
    }
    // A double holds present-day times to about a quarter of a microsecond, so the last nanosecond
    // digits are not kept.
    const double seconds =
        static_cast<double>(status.st_atim.tv_sec) + static_cast<double>(status.st_atim.tv_nsec) / nanosecondsPerSecond;
    return NQDate::fromTimeIntervalSince1970(seconds);
}

std::optional<NQError> NQFileAttributes::setContentAccessDate(const std::filesystem::path& path, NQDate date) {
    const double since1970 = date.timeIntervalSince1970();
    // Converting a NaN or an infinity to time_t would be undefined behaviour.
    if (!std::isfinite(since1970)) {
        return NQFileErrors::error(NQFileWriteUnknownError, "The access date is not a finite time.", path);
    }
    // Rounding down, not toward zero, keeps the nanoseconds non-negative for dates before 1970:
    // -0.25 becomes -1 second plus 750000000 nanoseconds.
    const double whole = std::floor(since1970);
    struct timespec times[2] {};
    times[0].tv_sec = static_cast<time_t>(whole);
    times[0].tv_nsec = static_cast<long>((since1970 - whole) * nanosecondsPerSecond);
    // UTIME_OMIT makes the call ignore this entry, the modification time; a zeroed one would set
    // it to 1970.
    times[1].tv_nsec = UTIME_OMIT;
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return NQFileErrors::writeError(errno, path);
    }
    return std::nullopt;
}
