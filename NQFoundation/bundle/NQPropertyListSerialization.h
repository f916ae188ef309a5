#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

enum class NQPropertyListFormat : uint8_t {
    XML,
    Binary,
};

// Property lists (XML or "bplist00") to and from values: Booleans, integers,
// reals, strings, data, dates, arrays and dictionaries (document order kept).
// Integers read as signed 64-bit. Null and object values, strings holding
// NUL and integers above the signed 64-bit range (which the format cannot
// tell from negative ones) have no property-list form and are refused when
// writing. XML keeps dates to the second, binary to the microsecond. A UID
// (keyed archives only) reads as the dictionary {"CF$UID": n}.
class NQPropertyListSerialization {
public:
    static NQResult<NQValue> propertyListWithData(std::span<const uint8_t> data);
    // A missing file is an error like any unreadable one.
    static NQResult<NQValue> propertyListWithContentsOfFile(const std::filesystem::path& path);
    static NQResult<std::vector<uint8_t>> dataWithPropertyList(const NQValue& value,
                                                               NQPropertyListFormat format);
    // Writes to a temporary file beside the target and renames it into place,
    // so a reader sees the old file or the new one, never a part. Creates the
    // folder when needed.
    static std::optional<NQError> writePropertyListToFile(const NQValue& value, NQPropertyListFormat format,
                                                          const std::filesystem::path& path);
    // Whether a value can be written (nothing without a property-list form anywhere in it).
    static bool isValidPropertyList(const NQValue& value);
};
