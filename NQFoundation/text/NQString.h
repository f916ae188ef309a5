#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Locale-independent Unicode case operations on UTF-8 text. They use ICU's
// root locale, never the process locale: under a Turkish process locale
// "TITLE" still lower-cases to "title". Ill-formed UTF-8 is passed through.
class NQString {
public:
    NQString() = delete;

    // Full Unicode lower-casing ("İ" gives "i̇", a final sigma gives "ς").
    static std::string lowercase(std::string_view text);

    // Whether every byte is below 0x80. Case folding keeps the length of such
    // a text, so two ASCII texts of different lengths never equal each other
    // ignoring case (whereas "ß" equals "SS").
    static bool isASCII(std::string_view text);

    // Comparison after full case folding, so "straße" equals "STRASSE".
    static bool equalsIgnoringCase(std::string_view a, std::string_view b);
    // -1, 0 or 1: the order of the case-folded texts by code point.
    static int compareIgnoringCase(std::string_view a, std::string_view b);
    // The text with its first character upper-cased and the rest as it is
    // ("customerId" gives "CustomerId").
    static std::string withOnlyFirstLetterCapitalized(std::string_view text);

    // The text without its leading and trailing white space, without the
    // leading only, or without the trailing only. White space is Unicode's
    // (blanks, tabs, line breaks, no-break spaces, ...); the result is a view
    // into the text.
    static std::string_view trim(std::string_view text);
    static std::string_view ltrim(std::string_view text);
    static std::string_view rtrim(std::string_view text);

    // Segments of a text by ICU's root-locale rules (NQString+Segments.cpp).
    // The number of user-perceived characters (grapheme clusters): "e" and a
    // combining accent are one.
    static std::size_t characterCount(std::string_view text);
    // The words of the text in order, without the spaces and punctuation
    // between them; views into the text.
    static std::vector<std::string_view> words(std::string_view text);
};

// Eight bytes at a time (the last eight, or the bytes of a shorter text, as
// overlapping words): names and keys, nearly all ASCII, are checked on every
// lookup that ignores case.
inline bool NQString::isASCII(std::string_view text) {
    constexpr uint64_t highBits = 0x8080808080808080ull;
    const char* at = text.data();
    const std::size_t length = text.size();
    auto word = [](const char* from, auto type) {
        std::memcpy(&type, from, sizeof type);
        return static_cast<uint64_t>(type);
    };
    if (length < 8) {
        const uint64_t bytes =
            length >= 4  ? word(at, uint32_t()) | word(at + length - 4, uint32_t())
            : length > 0 ? uint64_t(uint8_t(at[0]) | uint8_t(at[length / 2]) | uint8_t(at[length - 1]))
                         : 0;
        return (bytes & highBits) == 0;
    }
    uint64_t bytes = word(at + length - 8, uint64_t());
    for (std::size_t offset = 0; offset + 8 < length; offset += 8) {
        bytes |= word(at + offset, uint64_t());
    }
    return (bytes & highBits) == 0;
}
