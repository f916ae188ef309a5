#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Data type of a field. Codes 8 and 11 to 17 are kinds this library stores
// but gives no meaning of its own; 255 means no (or an unknown) data type.
enum class NQDataType : uint8_t {
    Numeric = 0,
    Character = 1,
    Date = 2,
    DateTime = 3,
    VarChar = 4,
    LongVarChar = 5,
    Boolean = 6,
    GUID = 7,
    Blob = 8,
    Image = 9,
    StructuredDataType = 10,
    Audio = 11,
    Video = 12,
    GeoPoint = 13,
    Geography = 14,
    BlobFile = 15,
    GeoLine = 16,
    GeoPolygon = 17,
    Unknown = 255,
};

// The data type a metadata "Type" names, matched without regard to case:
// "Numeric", "Character", "Date", "DateTime", "VarChar", "LongVarChar",
// "Boolean", "GUID", "Blob", "Image" (or "Bitmap"), "SDT" (or "nq_sdt",
// "nq_buscomp", "nq_buscomp_level": structured data, named by the type name),
// "Audio", "Video", "GeoPoint", "Geography", "BlobFile", "GeoLine",
// "GeoPolygon". When the type names none of them, the type name (the
// metadata "TypeName") is tried the same way. Unknown (255) otherwise.
NQDataType NQDataTypeFromString(std::string_view type, std::optional<std::string_view> typeName = std::nullopt);

// The canonical name of a data type ("Unknown" for 255), or the decimal code.
std::string NSStringFromNQDataType(NQDataType dataType);

struct NQDataTypeWithInfo {
    NQDataType dataType = NQDataType::Unknown;
    std::optional<uint64_t> length;
    std::optional<uint64_t> decimals;
};

// A data type written with its size: a name as above, optionally followed
// by "(length)" or "(length.decimals)" ("," also separates them):
// "Numeric(10.2)", "VarChar(40)", "Date". Anything else gives Unknown with
// no length and no decimals.
NQDataTypeWithInfo NQDataTypeWithInfoFromString(std::string_view text);
