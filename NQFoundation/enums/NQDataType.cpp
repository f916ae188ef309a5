/*
 * Translates data-type names to codes and back through one table, and splits sized forms into
 * name, length and decimals. Both parsers look names up through knownDataType(), and a sized form
 * is accepted whole or not at all.
 */
#include "NQFoundation/enums/NQDataType.h"

#include "NQFoundation/enums/NQEnumNameTable.h"

#include <charconv>

namespace {

// Several names may share one code. The table also serves the way back from code to name, so
// aliases such as "Bitmap" stand after the canonical name.
constexpr NQEnumName<NQDataType> names[] = {
    {"Numeric", NQDataType::Numeric},
    {"Character", NQDataType::Character},
    {"Date", NQDataType::Date},
    {"DateTime", NQDataType::DateTime},
    {"VarChar", NQDataType::VarChar},
    {"LongVarChar", NQDataType::LongVarChar},
    {"Boolean", NQDataType::Boolean},
    {"GUID", NQDataType::GUID},
    {"Blob", NQDataType::Blob},
    {"Image", NQDataType::Image},
    {"Bitmap", NQDataType::Image},
    {"SDT", NQDataType::StructuredDataType},
    {"nq_sdt", NQDataType::StructuredDataType},
    {"nq_buscomp", NQDataType::StructuredDataType},
    {"nq_buscomp_level", NQDataType::StructuredDataType},
    {"Audio", NQDataType::Audio},
    {"Video", NQDataType::Video},
    {"GeoPoint", NQDataType::GeoPoint},
    {"Geography", NQDataType::Geography},
    {"BlobFile", NQDataType::BlobFile},
    {"GeoLine", NQDataType::GeoLine},
    {"GeoPolygon", NQDataType::GeoPolygon},
    {"Unknown", NQDataType::Unknown},
};

std::optional<NQDataType> knownDataType(std::string_view name) {
    auto dataType = NQEnumValueForName(names, name);
    // The literal name "Unknown" counts as no match, so NQDataTypeFromString() still goes on to
    // the type name.
    if (dataType == NQDataType::Unknown) {
        return std::nullopt;
    }
    return dataType;
}

// Decimal digits only, the whole text.
std::optional<uint64_t> parseSize(std::string_view text) {
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first non-digit, so comparing the end refuses "10x"; a number too large
    // for 64 bits sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

NQDataType NQDataTypeFromString(std::string_view type, std::optional<std::string_view> typeName) {
    if (auto dataType = knownDataType(type)) {
        return *dataType;
    }
    if (typeName) {
        return knownDataType(*typeName).value_or(NQDataType::Unknown);
    }
    return NQDataType::Unknown;
}

std::string NSStringFromNQDataType(NQDataType dataType) { return NQEnumNameForValue(names, dataType); }

NQDataTypeWithInfo NQDataTypeWithInfoFromString(std::string_view text) {
    const std::size_t open = text.find('(');
    // Without a parenthesis `open` is npos and substr() keeps the whole text as the name.
    auto dataType = knownDataType(text.substr(0, open));
    if (!dataType) {
        return {};
    }
    if (open == std::string_view::npos) {
        return {*dataType, std::nullopt, std::nullopt};
    }
    // The text holds at least "(" here, so back() is valid. A final ")" must come after it, which
    // keeps the subtraction below from wrapping.
    if (text.back() != ')') {
        return {};
    }
    // "Numeric(10.2)" has 13 characters with "(" at 7, so 4 characters from index 8 give "10.2".
    const std::string_view size = text.substr(open + 1, text.size() - open - 2);
    const std::size_t separator = size.find_first_of(".,");
    auto length = parseSize(size.substr(0, separator));
    if (!length) {
        return {};
    }
    if (separator == std::string_view::npos) {
        return {*dataType, length, std::nullopt};
    }
    // Takes all that follows the first separator, so "10." (nothing left) and "10.2.3" (a second
    // separator) both give Unknown.
    auto decimals = parseSize(size.substr(separator + 1));
    if (!decimals) {
        return {};
    }
    return {*dataType, length, decimals};
}
