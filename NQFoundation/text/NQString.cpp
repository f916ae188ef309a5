/*
 * Case mapping over UTF-8 text, with an ASCII path for lower-casing and comparing that needs no
 * ICU call. Everything else goes through mapUTF8, which hands back its input unchanged when no
 * mapping can be made, so callers get text rather than an error. Equality rests on the ordering
 * function, so the two agree on which texts are equal.
 */
#include "NQFoundation/text/NQString.h"

#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

// The root locale ("", not null, which would be ICU's default locale). A case
// map is read-only once opened, so threads share it.
const UCaseMap* rootCaseMap() {
    static const std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
        UErrorCode status = U_ZERO_ERROR;
        // If opening fails, the null is kept for the life of the process, and mapUTF8 then returns
        // every text unchanged.
        return std::unique_ptr<UCaseMap, CaseMapCloser>(ucasemap_open("", U_FOLD_CASE_DEFAULT, &status));
    }();
    return map.get();
}

// Runs an ICU UTF-8 case mapping, growing the output once if the first guess is short.
template <typename Mapping> std::string mapUTF8(std::string_view text, Mapping mapping) {
    // The limit keeps the first capacity below, one and a half times the size plus 4, within
    // int32_t.
    if (!rootCaseMap() || text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 3)) {
        return std::string(text);
    }
    const auto length = static_cast<int32_t>(text.size());
    // Ten "ΐ" take 20 bytes, so the guess is 34, but they fold to 60 bytes and need the second
    // pass.
    std::string result(text.size() + text.size() / 2 + 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed =
        mapping(result.data(), static_cast<int32_t>(result.size()), text.data(), length, &status);
    // On overflow ICU still reports the full length, so the second buffer fits exactly. The status
    // must be cleared first, because ICU functions do nothing when handed a failure.
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.assign(static_cast<std::size_t>(needed), '\0');
        status = U_ZERO_ERROR;
        needed = mapping(result.data(), needed, text.data(), length, &status);
    }
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    result.resize(static_cast<std::size_t>(needed));
    return result;
}

std::string foldCase(std::string_view text) {
    return mapUTF8(text, [](char* out, int32_t capacity, const char* in, int32_t length, UErrorCode* status) {
        return ucasemap_utf8FoldCase(rootCaseMap(), out, capacity, in, length, status);
    });
}

} // namespace

std::string NQString::lowercase(std::string_view text) {
    if (isASCII(text)) {
        std::string result(text);
        std::transform(result.begin(), result.end(), result.begin(), asciiLower);
        return result;
    }
    return mapUTF8(text, [](char* out, int32_t capacity, const char* in, int32_t length, UErrorCode* status) {
        return ucasemap_utf8ToLower(rootCaseMap(), out, capacity, in, length, status);
    });
}

bool NQString::equalsIgnoringCase(std::string_view a, std::string_view b) {
    // Lengths decide only when both texts are ASCII: the three-byte Kelvin sign folds to the
    // single byte "k".
    if (a.size() != b.size() && isASCII(a) && isASCII(b)) {
        return false;
    }
    return compareIgnoringCase(a, b) == 0;
}

int NQString::compareIgnoringCase(std::string_view a, std::string_view b) {
    if (isASCII(a) && isASCII(b)) {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i) {
            const auto ca = static_cast<unsigned char>(asciiLower(a[i]));
            const auto cb = static_cast<unsigned char>(asciiLower(b[i]));
            // Letters compare in lower case, as they do after folding, so '_' (0x5F) sorts before
            // 'Z' (compared as 0x7A) on both paths.
            if (ca != cb) {
                return ca < cb ? -1 : 1;
            }
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // Folded UTF-8 compares bytewise in code point order.
    const int order = foldCase(a).compare(foldCase(b));
    // compare() promises only a sign, which this reduces to -1, 0 or 1.
    return (order > 0) - (order < 0);
}

std::string NQString::withOnlyFirstLetterCapitalized(std::string_view text) {
    // U8_NEXT reads a first byte without checking the length, so an empty text must leave here.
    if (text.empty()) {
        return std::string();
    }
    int32_t firstLength = 0;
    UChar32 first = 0;
    // A UTF-8 character has at most four bytes; capping the length also keeps the cast in range
    // for huge texts. Ill-formed input makes `first` negative.
    U8_NEXT(text.data(), firstLength, static_cast<int32_t>(std::min<std::size_t>(text.size(), 4)), first);
    if (first < 0) {
        return std::string(text);
    }
    const std::string_view head = text.substr(0, static_cast<std::size_t>(firstLength));
    std::string result = mapUTF8(head, [](char* out, int32_t capacity, const char* in, int32_t length,
                                          UErrorCode* status) {
        return ucasemap_utf8ToUpper(rootCaseMap(), out, capacity, in, length, status);
    });
    // The rest starts after the original character, not after the mapped one, whose length may
    // differ: "ßa" gives "SSa".
    result.append(text.substr(head.size()));
    return result;
}
