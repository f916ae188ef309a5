#pragma once

#include "NQFoundation/core/NQDate.h"
#include "NQFoundation/core/NQError.h"
#include "NQFoundation/core/NQResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Extended attributes and the access date of files. Attribute names are the
// platform-neutral ones ("com.example.Version"); on Linux they live in the
// "user." namespace, which a file system may refuse: the call then answers
// the error.
class NQFileAttributes {
public:
    NQFileAttributes() = delete;

    static std::optional<NQError> setExtendedAttribute(const std::filesystem::path& path, std::string_view name,
                                                       std::span<const uint8_t> value);
    // The attribute's bytes; none when the file has no such attribute.
    static NQResult<std::optional<std::vector<uint8_t>>> extendedAttribute(const std::filesystem::path& path,
                                                                          std::string_view name);

    // The time the file's content was last read.
    static NQResult<NQDate> contentAccessDate(const std::filesystem::path& path);
    // Sets it, leaving the modification time as it is.
    static std::optional<NQError> setContentAccessDate(const std::filesystem::path& path, NQDate date);
};
