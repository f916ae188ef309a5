/*
 * Sixteen bytes are the common form here: random() fills them from the kernel and then stamps two
 * of them, while fromString() and UUIDString() turn text into bytes and back, two digits a byte,
 * first byte first. Printed text therefore reads back as an equal value.
 */
#include "NQFoundation/uuid/NQUUID.h"
#include "NQFoundation/text/NQHexDigit.h"

#include <cerrno>
#include <cstddef>
#include <stdexcept>
#include <sys/random.h>

namespace {

constexpr std::size_t kTextLength = 36;

bool isDashPosition(std::size_t index) {
    return index == 8 || index == 13 || index == 18 || index == 23;
}

void fillRandom(NQUUID::Bytes& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // May deliver fewer bytes than asked, so each pass requests only the part still unfilled.
        ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // Without a random source no identifier can be unique; do not make a guessable one.
            throw std::runtime_error("The system random source is unavailable.");
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace

NQUUID NQUUID::random() {
    Bytes bytes;
    fillRandom(bytes);
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return NQUUID(bytes);
}

std::optional<NQUUID> NQUUID::fromString(std::string_view text) {
    if (text.size() != kTextLength) {
        return std::nullopt;
    }
    // Must start zeroed, because digits are merged in with OR.
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t index = 0; index < kTextLength; ++index) {
        if (isDashPosition(index)) {
            if (text[index] != '-') {
                return std::nullopt;
            }
            continue;
        }
        int value = NQHexDigitValue(text[index]);
        if (value < 0) {
            return std::nullopt;
        }
        // The even digit is the high half: "3F" stores 0x30, then 0x3F. The length check leaves
        // exactly 32 digits beside the four dashes, so the index stays below 16.
        bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? value << 4 : value));
        ++nibble;
    }
    return NQUUID(bytes);
}

std::string NQUUID::UUIDString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(kTextLength);
    for (std::size_t index = 0; index < _bytes.size(); ++index) {
        // These count bytes, not characters: byte 4 follows eight digits, which puts its dash at
        // text position 8.
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            text.push_back('-');
        }
        text.push_back(digits[_bytes[index] >> 4]);
        text.push_back(digits[_bytes[index] & 0x0F]);
    }
    return text;
}
