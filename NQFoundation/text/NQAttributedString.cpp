/*
 * Grows the text and its runs together, so that the runs cover each byte once and in order.
 */
#include "NQFoundation/text/NQAttributedString.h"

NQAttributedString::NQAttributedString(std::string_view text, const NQTextAttributes& attributes) {
    appendString(text, attributes);
}

void NQAttributedString::appendString(std::string_view text, const NQTextAttributes& attributes) {
    // Leaves no run of length zero.
    if (text.empty()) {
        return;
    }
    if (!_runs.empty() && _runs.back().attributes == attributes) {
        _runs.back().length += text.size();
    } else {
        // The run starts at the old end of the text, so it must be added before the text is.
        _runs.push_back({_string.size(), text.size(), attributes});
    }
    _string.append(text);
}

NQFont NQAttributedString::defaultHTMLFont() {
    NQFontDescriptor descriptor;
    descriptor.family = "Times New Roman";
    return NQFont::fontWithDescriptor(descriptor, 12);
}
