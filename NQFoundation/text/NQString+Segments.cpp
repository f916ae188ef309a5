/*
 * Counts characters and finds words by running ICU's break iterators over UTF-8 text. Both
 * functions go through forEachSegment, which works in byte offsets, so segments can be cut from
 * the caller's text without conversion.
 */
#include "NQFoundation/text/NQString.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <limits>
#include <memory>

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct TextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// Calls visit(start, end, ruleStatus) for each segment of the text, in byte
// offsets; nothing when ICU cannot segment it.
template <typename Visit> void forEachSegment(UBreakIteratorType type, std::string_view text, Visit visit) {
    // ICU reports boundaries as int32_t, so a longer text gets no visits.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextCloser> utf8(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
    std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator(ubrk_open(type, "", nullptr, 0, &status));
    // Covers both opens, as ICU calls do nothing after a failure.
    if (U_FAILURE(status)) {
        return;
    }
    ubrk_setUText(iterator.get(), utf8.get(), &status);
    if (U_FAILURE(status)) {
        return;
    }
    int32_t start = ubrk_first(iterator.get());
    // Each segment starts where the last one ended, and the rule status read is that of its end
    // boundary.
    for (int32_t end = ubrk_next(iterator.get()); end != UBRK_DONE;
         start = end, end = ubrk_next(iterator.get())) {
        visit(static_cast<std::size_t>(start), static_cast<std::size_t>(end),
              ubrk_getRuleStatus(iterator.get()));
    }
}

} // namespace

std::size_t NQString::characterCount(std::string_view text) {
    std::size_t count = 0;
    // Counts what a reader sees as one character: "e" with a combining accent is 1, not 2.
    forEachSegment(UBRK_CHARACTER, text, [&count](std::size_t, std::size_t, int32_t) { ++count; });
    return count;
}

std::vector<std::string_view> NQString::words(std::string_view text) {
    std::vector<std::string_view> words;
    forEachSegment(UBRK_WORD, text, [&](std::size_t start, std::size_t end, int32_t status) {
        // Lower statuses mark spaces and punctuation: "Hi, you" gives "Hi" and "you". The views
        // point into the caller's text.
        if (status >= UBRK_WORD_NONE_LIMIT) {
            words.push_back(text.substr(start, end - start));
        }
    });
    return words;
}
