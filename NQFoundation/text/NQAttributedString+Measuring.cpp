/*
 * Measures text by breaking it into lines greedily: ICU gives the places where a line may end, and
 * each piece joins the current line while its visible part fits the width. RunMetrics supplies
 * widths and heights by cutting a byte stretch at the run borders and asking each run's font. All
 * offsets are bytes of the UTF-8 text, which ICU reads in place and which must not change
 * meanwhile.
 */
#include "NQFoundation/text/NQAttributedString.h"

#include "NQFoundation/fonts/NQFontGlyphMetrics.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The measures of each run's font, looked up once per measurement.
class RunMetrics {
public:
    explicit RunMetrics(const NQAttributedString& text) : _text(text) {
        for (const auto& run : text.runs()) {
            // An entry is stored for each run even when its font has no metrics, so indexes match
            // those of runs(); such a run adds no width and no height.
            _metrics.push_back(NQFontGlyphMetrics::metricsOfFont(
                run.attributes.font.value_or(NQAttributedString::defaultHTMLFont())));
        }
    }

    // The advance of the bytes from `begin` to `end`, run by run.
    double advance(std::size_t begin, std::size_t end) const {
        double width = 0;
        forRuns(begin, end, [&](std::size_t index, std::size_t from, std::size_t to) {
            if (_metrics[index]) {
                width +=
                    _metrics[index]->advanceOfText(std::string_view(_text.string()).substr(from, to - from));
            }
        });
        return width;
    }

    // The tallest line height of the fonts from `begin` to `end`; that of the
    // font at `begin` for an empty stretch.
    double lineHeight(std::size_t begin, std::size_t end) const {
        double height = 0;
        // Widening an empty stretch to one byte makes it meet the run at `begin`, whose font then
        // gives the height.
        forRuns(begin, std::max(end, begin + 1), [&](std::size_t index, std::size_t, std::size_t) {
            height = std::max(height, _metrics[index] ? _metrics[index]->lineHeight() : 0.0);
        });
        return height;
    }

private:
    template <typename Visit> void forRuns(std::size_t begin, std::size_t end, Visit visit) const {
        const auto& runs = _text.runs();
        for (std::size_t index = 0; index < runs.size(); ++index) {
            // The part of the run within the stretch: a run over bytes 5 to 10 and a stretch from
            // 3 to 7 give 5 to 7.
            const std::size_t from = std::max(begin, runs[index].location);
            const std::size_t to = std::min(end, runs[index].location + runs[index].length);
            if (from < to) {
                visit(index, from, to);
            }
        }
        // A stretch past the text's end (an empty last line) takes the last run's font.
        if (!runs.empty() && begin >= _text.string().size()) {
            visit(runs.size() - 1, begin, begin);
        }
    }

    // Only a reference, so the text must outlive this object.
    const NQAttributedString& _text;
    std::vector<std::optional<NQFontGlyphMetrics>> _metrics;
};

struct BreakIteratorDeleter {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
struct TextDeleter {
    void operator()(UText* text) const { utext_close(text); }
};

bool isTrailingSpace(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

NQSize NQAttributedString::nqMultilineSizeForWidth(double width) const {
    if (_string.empty()) {
        return NQSize::zero();
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, TextDeleter> text(
        utext_openUTF8(nullptr, _string.data(), static_cast<int64_t>(_string.size()), &status));
    std::unique_ptr<UBreakIterator, BreakIteratorDeleter> breaks(
        ubrk_open(UBRK_LINE, "", nullptr, 0, &status));
    // ICU calls do nothing once the status holds a failure, so one test covers both opens.
    if (U_FAILURE(status)) {
        return NQSize::zero();
    }
    ubrk_setUText(breaks.get(), text.get(), &status);
    if (U_FAILURE(status)) {
        return NQSize::zero();
    }

    const RunMetrics metrics(*this);
    // Without trailing spaces and line breaks.
    const auto visibleEnd = [this](std::size_t begin, std::size_t end) {
        while (end > begin && (isTrailingSpace(_string[end - 1]) || _string[end - 1] == '\n')) {
            --end;
        }
        return end;
    };
    double widest = 0;
    double height = 0;
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0; // the end of the last piece that fits on the line
    const auto endLine = [&](std::size_t end) {
        // The width leaves out trailing spaces, while the height below counts their fonts too.
        widest = std::max(widest, metrics.advance(lineStart, visibleEnd(lineStart, end)));
        height += metrics.lineHeight(lineStart, end);
        lineStart = lineEnd = end;
    };
    for (int32_t boundary = ubrk_following(breaks.get(), 0); boundary != UBRK_DONE;
         boundary = ubrk_next(breaks.get())) {
        const auto end = static_cast<std::size_t>(boundary);
        // The first piece of a line is accepted whatever its width. With 10 points per character
        // and a width of 50, "aaa " is held, "aaa bb" needs 60, and the line ends before "bb".
        if (lineEnd > lineStart && metrics.advance(lineStart, visibleEnd(lineStart, end)) > width) {
            endLine(lineEnd);
        }
        lineEnd = end;
        // A mandatory break, such as after a line feed, ends the line even when there is room
        // left.
        if (ubrk_getRuleStatus(breaks.get()) >= UBRK_LINE_HARD) {
            endLine(end);
        }
    }
    // The last line, when no mandatory break has closed it.
    if (lineEnd > lineStart) {
        endLine(lineEnd);
    }
    // A final line feed opens one more, empty line: "a\n" has the height of two lines.
    if (_string.back() == '\n') {
        endLine(_string.size());
    }
    // The cap matters when a single piece is wider than the width.
    return {std::ceil(std::min(widest, width)), std::ceil(height)};
}
