/*
 * Parses the text as a URL as it stands, and only if that fails tries again with the unsuitable
 * bytes percent-escaped.
 */
#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/utilities/NQUtilities.h"

std::optional<NQURL> NQUtilities::urlFromMaybeEscapedURLString(std::string_view text) {
    if (auto url = NQURL::URLWithString(text)) {
        return url;
    }
    std::string escaped;
    for (unsigned char c : text) {
        // "%" is kept, so escapes already in the text are not escaped twice; a space becomes %20.
        bool keep = c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' &&
                    c != '`' && c != '{' && c != '|' && c != '}';
        if (keep) {
            escaped += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789ABCDEF";
            escaped += '%';
            escaped += hex[c >> 4];
            escaped += hex[c & 0xF];
        }
    }
    return NQURL::URLWithString(escaped);
}
