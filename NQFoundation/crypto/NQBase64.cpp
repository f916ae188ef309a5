/*
 * Turns bytes into Base64 text and back, through one alphabet string and a reverse table built
 * from it at compile time. Both directions gather 24 bits in an integer, as three bytes or four
 * 6-bit digits, and treat a shorter last group apart.
 */
#include "NQFoundation/crypto/NQBase64.h"

#include <array>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t notInAlphabet = -1;

constexpr std::array<int8_t, 256> makeDecodingTable() {
    std::array<int8_t, 256> table{};
    // Zero is the digit value of 'A', so characters outside the alphabet need a mark of their own.
    table.fill(notInAlphabet);
    for (int index = 0; index < 64; ++index) {
        table[static_cast<unsigned char>(alphabet[index])] = static_cast<int8_t>(index);
    }
    return table;
}

constexpr auto decodingTable = makeDecodingTable();

} // namespace

std::string NQBase64::encode(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3) {
        uint32_t group = (uint32_t{bytes[index]} << 16) | (uint32_t{bytes[index + 1]} << 8) | bytes[index + 2];
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    // One byte left gives two digits and "==", two give three digits and "=": bytes 4D 61 make the
    // group 4D6100, digits 19, 22 and 4, so "TWE=".
    auto rest = bytes.size() - index;
    if (rest > 0) {
        uint32_t group = uint32_t{bytes[index]} << 16;
        if (rest == 2) {
            group |= uint32_t{bytes[index + 1]} << 8;
        }
        text += alphabet[(group >> 18) & 63];
        text += alphabet[(group >> 12) & 63];
        text += rest == 2 ? alphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::vector<uint8_t>> NQBase64::decode(std::string_view text, bool ignoreUnknownCharacters) {
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    uint32_t group = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (char character : text) {
        // A plain char may be signed: without the cast, bytes from 0x80 up could index before the
        // table.
        auto value = decodingTable[static_cast<unsigned char>(character)];
        if (character == '=' && !ignoreUnknownCharacters) {
            ++padding;
            continue;
        }
        if (value == notInAlphabet) {
            if (ignoreUnknownCharacters) {
                continue;
            }
            return std::nullopt;
        }
        // A digit after "=" ends the decoding, so padding stands only at the end.
        if (padding > 0) {
            return std::nullopt;
        }
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++digits % 4 == 0) {
            bytes.push_back(static_cast<uint8_t>(group >> 16));
            bytes.push_back(static_cast<uint8_t>(group >> 8));
            bytes.push_back(static_cast<uint8_t>(group));
            group = 0;
        }
    }
    // A single digit left holds 6 bits, too few for a byte. Padding, when present, must fill the
    // group: "TQ" and "TQ==" pass, "TQ=" does not.
    auto rest = digits % 4;
    if (rest == 1 || (padding > 0 && rest + padding != 4)) {
        return std::nullopt;
    }
    // Two digits hold 12 bits, a byte above 4 spare bits; three hold 18, two bytes above 2 spare
    // ones. "TWE" gives 0x13584: shifted by 10 it is 4D, by 2 its low byte is 61.
    if (rest == 2) {
        bytes.push_back(static_cast<uint8_t>(group >> 4));
    } else if (rest == 3) {
        bytes.push_back(static_cast<uint8_t>(group >> 10));
        bytes.push_back(static_cast<uint8_t>(group >> 2));
    }
    return bytes;
}
