/*
 * Stores a layout dimension in an archive as one fixed-size block and rebuilds it from there. Both
 * directions go through shifts on the bits of the double, so the stored bytes do not depend on the
 * host's byte order. The reader accepts just the units listed in isKnownUnit, so a new unit has to
 * be added there too.
 */
#include "NQFoundation/ui/NQLayoutDimensionCoding.h"

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace {

constexpr size_t blockSize = 16;
constexpr size_t unitOffset = 8;

bool isKnownUnit(uint8_t code) {
    return code == static_cast<uint8_t>(NQLayoutDimensionUnit::Percent) ||
           code == static_cast<uint8_t>(NQLayoutDimensionUnit::Point);
}

} // namespace

void NQEncodeLayoutDimension(NQKeyedArchiver& coder, _nqLayoutDimension dimension, std::string_view key) {
    std::array<uint8_t, blockSize> block{};
    const uint64_t bits = std::bit_cast<uint64_t>(dimension.value);
    // Lowest byte first: 1.0 has the bits 0x3FF0000000000000, so block[6] becomes 0xF0 and
    // block[7] 0x3F.
    for (size_t i = 0; i < unitOffset; ++i) {
        block[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    block[unitOffset] = static_cast<uint8_t>(dimension.unit);
    coder.encodeValue(NQValue::data(block), key);
}

std::optional<std::optional<_nqLayoutDimension>> NQDecodeLayoutDimension(NQKeyedUnarchiver& coder,
                                                                         std::string_view key) {
    const NQValue value = coder.decodeValue(key);
    if (value.isAbsent()) {
        // Spelling out the inner type keeps the outer optional engaged; a bare nullopt here would
        // report a refused archive.
        return std::optional<_nqLayoutDimension>();
    }
    const std::span<const uint8_t> block = value.asData();
    if (!value.isData() || block.size() != blockSize || !isKnownUnit(block[unitOffset])) {
        return std::nullopt;
    }
    uint64_t bits = 0;
    for (size_t i = 0; i < unitOffset; ++i) {
        bits |= uint64_t{block[i]} << (8 * i);
    }
    return std::optional(
        _nqLayoutDimension{std::bit_cast<double>(bits), static_cast<NQLayoutDimensionUnit>(block[unitOffset])});
}
