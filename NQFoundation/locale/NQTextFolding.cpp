/*
 * Compares two UTF-8 texts in three steps: both must be well formed, each is then decomposed by
 * ICU and loses its nonspacing marks, and the results are compared with full case folding. The
 * check comes first because the conversion to UTF-16 replaces bad bytes with U+FFFD, which could
 * make different ill-formed texts look equal.
 */
#include "NQFoundation/locale/NQTextFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <limits>

namespace {

bool isWellFormedUTF8(std::string_view text) {
    // ICU's offsets are int32_t; the narrowing casts below and in withoutDiacritics rely on longer
    // texts being refused here.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, index, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

// The text decomposed, without its combining marks; the text as it is when
// ICU's decomposition is not available.
icu::UnicodeString withoutDiacritics(std::string_view text) {
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* decomposition = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        return source;
    }
    const icu::UnicodeString decomposed = decomposition->normalize(source, status);
    if (U_FAILURE(status)) {
        return source;
    }
    icu::UnicodeString result;
    for (int32_t index = 0; index < decomposed.length();) {
        const UChar32 c = decomposed.char32At(index);
        // "Ñ" (U+00D1) decomposes to N and U+0303; the second is a nonspacing mark and is dropped,
        // which leaves "N".
        if (u_charType(c) != U_NON_SPACING_MARK) {
            result.append(c);
        }
        index += U16_LENGTH(c);
    }
    return result;
}

} // namespace

bool NQTextFolding::equalsIgnoringCaseAndDiacritics(std::string_view a, std::string_view b) {
    // Ill-formed text has no words to fold: only the same bytes are equal.
    if (a == b || !isWellFormedUTF8(a) || !isWellFormedUTF8(b)) {
        return a == b;
    }
    // Full folding may change the length: "Straße" and "STRASSE" are equal here.
    return withoutDiacritics(a).caseCompare(withoutDiacritics(b), U_FOLD_CASE_DEFAULT) == 0;
}
