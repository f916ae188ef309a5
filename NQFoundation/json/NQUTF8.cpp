#include "NQFoundation/json/NQUTF8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t everyByte = 0x0101010101010101ull;
constexpr uint64_t highBits = 0x8080808080808080ull;

// Marks (high bit of the byte) every byte below 0x20 or from 0x80 up; exact
// for the first marked byte, which is all that is read from it.
uint64_t unusualBytes(uint64_t word) {
    return ((word - everyByte * 0x20) | word) & highBits;
}

// The length of the valid sequence at `at` (lead byte >= 0x80), or 0.
std::size_t sequenceLength(const unsigned char* at, std::size_t left) {
    unsigned char lead = at[0];
    std::size_t size = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (size == 0 || left < size) {
        return 0;
    }
    for (std::size_t k = 1; k < size; ++k) {
        if ((at[k] & 0xC0) != 0x80) {
            return 0;
        }
    }
    unsigned char second = at[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return size;
}

} // namespace

std::optional<NQUTF8Fault> NQFindInvalidUTF8(std::string_view text, std::string_view refusedControls) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length) {
        if (length - i >= 16) {
            uint64_t words[2];
            std::memcpy(words, bytes + i, 16);
            if ((unusualBytes(words[0]) | unusualBytes(words[1])) == 0) {
                i += 16;
                continue;
            }
        }
        if (length - i >= 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            uint64_t marks = unusualBytes(word);
            if (marks == 0) {
                i += 8;
                continue;
            }
            int skipped = std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                                     : std::countl_zero(marks);
            i += static_cast<std::size_t>(skipped) / 8;
        }
        unsigned char byte = bytes[i];
        if (byte < 0x20) {
            if (refusedControls.find(static_cast<char>(byte)) != std::string_view::npos) {
                return NQUTF8Fault{i, true};
            }
            ++i;
        } else if (byte < 0x80) {
            ++i;
        } else if (std::size_t size = sequenceLength(bytes + i, length - i)) {
            i += size;
        } else {
            return NQUTF8Fault{i, false};
        }
    }
    return std::nullopt;
}
