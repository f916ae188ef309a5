/*
 * Trims Unicode white space from either end of UTF-8 text by decoding whole code points, so a
 * multi-byte character is never cut. The results are views into the caller's text, which must
 * outlive them.
 */
#include "NQFoundation/text/NQString.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

namespace {

// ICU's UTF-8 macros count in int32_t; longer texts are left as they are.
bool isMeasurable(std::string_view text) {
    return text.size() <= static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
}

// Ill-formed bytes decode as a negative code point, which is no white space.
std::size_t leadingWhiteSpaceLength(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    while (index < length) {
        // U8_NEXT moves the index past the character, so its start is kept: after a two-byte
        // no-break space, "a" gives 2.
        const int32_t start = index;
        UChar32 c = 0;
        U8_NEXT(bytes, index, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            return static_cast<std::size_t>(start);
        }
    }
    // White space throughout, so ltrim returns an empty view.
    return text.size();
}

std::size_t lengthWithoutTrailingWhiteSpace(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    auto index = static_cast<int32_t>(text.size());
    while (index > 0) {
        // U8_PREV moves the index back to the character's first byte; the text to keep ends after
        // that character, where the index stood before.
        const int32_t end = index;
        UChar32 c = 0;
        U8_PREV(bytes, 0, index, c);
        if (c < 0 || !u_isUWhiteSpace(c)) {
            return static_cast<std::size_t>(end);
        }
    }
    return 0;
}

} // namespace

std::string_view NQString::ltrim(std::string_view text) {
    return isMeasurable(text) ? text.substr(leadingWhiteSpaceLength(text)) : text;
}

std::string_view NQString::rtrim(std::string_view text) {
    return isMeasurable(text) ? text.substr(0, lengthWithoutTrailingWhiteSpace(text)) : text;
}

std::string_view NQString::trim(std::string_view text) { return rtrim(ltrim(text)); }
