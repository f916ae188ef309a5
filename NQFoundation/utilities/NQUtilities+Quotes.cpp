/*
 * Strips one pair of matching quotes from a literal and reports whether it had them and may be
 * translated.
 */
#include "NQFoundation/utilities/NQUtilities.h"

namespace {

bool isEnclosedInQuotes(std::string_view text) {
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

} // namespace

std::string NQUtilities::stringByRemovingEnclosingQuotes(std::string_view text, bool* hasQuotes,
                                                         bool* isTranslatable) {
    // "!" marks a literal that is never translated.
    const bool markedUntranslated = text.starts_with('!') && isEnclosedInQuotes(text.substr(1));
    const std::string_view quoted = markedUntranslated ? text.substr(1) : text;
    const bool quotes = isEnclosedInQuotes(quoted);
    // Without quotes the whole text comes back, a leading "!" included. !"Save" gives Save, while
    // "!Save" in quotes keeps its "!" and is reported as not translatable.
    const std::string_view inner = quotes ? quoted.substr(1, quoted.size() - 2) : text;
    if (hasQuotes) {
        *hasQuotes = quotes;
    }
    if (isTranslatable) {
        *isTranslatable = quotes && !markedUntranslated && !inner.empty() && inner.front() != '!';
    }
    return std::string(inner);
}
