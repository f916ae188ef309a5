#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Base64 (RFC 4648, standard alphabet).
class NQBase64 {
public:
    // Padded text without line breaks.
    static std::string encode(std::span<const uint8_t> bytes);
    // The decoded bytes; none when the text is not Base64 (a character outside
    // the alphabet, misplaced or wrong padding, a dangling character). With
    // `ignoreUnknownCharacters`, characters outside the alphabet and "=" are
    // skipped first, as line breaks and PEM armour are. Padding may be left out.
    static std::optional<std::vector<uint8_t>> decode(std::string_view text, bool ignoreUnknownCharacters = false);
};
