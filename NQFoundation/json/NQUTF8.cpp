#include "NQFoundation/json/NQUTF8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Sixteen bytes at a time; GCC and Clang turn these into vector instructions.
using Block = unsigned char __attribute__((vector_size(16)));

// Finds the first byte from 0x80 up or among the refused controls.
class UnusualBytes {
public:
    // Runs of plain text are skipped this many bytes at a time, with one test
    // for all their blocks.
    static constexpr std::size_t runBytes = 4 * sizeof(Block);

    explicit UnusualBytes(std::string_view refused) {
        for (std::size_t k = 0; k < 2; ++k) {
            // 0x80 stands for no control: such bytes are unusual anyway.
            const auto control = static_cast<unsigned char>(k < refused.size() ? refused[k] : 0x80);
            std::memset(&_controls[k], control, sizeof(Block));
        }
    }

    // Whether the runBytes at `at` hold such a byte.
    bool inRun(const unsigned char* at) const {
        Block marks = this->marks(at);
        for (std::size_t k = 1; k < runBytes / sizeof(Block); ++k) {
            marks |= this->marks(at + k * sizeof(Block));
        }
        uint64_t halves[2];
        std::memcpy(halves, &marks, sizeof halves);
        return ((halves[0] | halves[1]) & highBits) != 0;
    }

    // The offset of the first in the block at `at`, or the block's size.
    std::size_t first(const unsigned char* at) const {
        Block marks = this->marks(at);
        uint64_t halves[2];
        std::memcpy(halves, &marks, sizeof halves);
        auto firstByte = [](uint64_t half) {
            return static_cast<std::size_t>(std::endian::native == std::endian::little
                                                ? std::countr_zero(half)
                                                : std::countl_zero(half)) /
                   8;
        };
        if (halves[0] & highBits) {
            return firstByte(halves[0] & highBits);
        }
        return halves[1] & highBits ? 8 + firstByte(halves[1] & highBits) : sizeof(Block);
    }

private:
    static constexpr uint64_t highBits = 0x8080808080808080ull;

    // The block at `at`, with the high bit set at each such byte: a byte
    // from 0x80 up has it already, a refused control gets it from its
    // comparison's all-ones.
    Block marks(const unsigned char* at) const {
        Block block;
        std::memcpy(&block, at, sizeof block);
        return block | reinterpret_cast<Block>(block == _controls[0]) |
               reinterpret_cast<Block>(block == _controls[1]);
    }

    Block _controls[2];
};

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
    const UnusualBytes unusual(refusedControls);
    std::size_t i = 0;
    while (i < length) {
        if (length - i >= UnusualBytes::runBytes && !unusual.inRun(bytes + i)) {
            i += UnusualBytes::runBytes;
            continue;
        }
        if (length - i >= sizeof(Block)) {
            std::size_t skipped = unusual.first(bytes + i);
            i += skipped;
            if (skipped == sizeof(Block)) {
                continue;
            }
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
