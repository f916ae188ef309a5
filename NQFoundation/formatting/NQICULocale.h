#pragma once

// ICU helpers shared by the formatters of this folder; include only from .cpp files.

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <optional>
#include <string>
#include <string_view>

namespace nqformatting {

// The locale of an identifier ("es_UY" or "es-UY"); the root locale for none or an unusable one.
inline icu::Locale localeFromIdentifier(const std::optional<std::string>& identifier) {
    if (!identifier || identifier->empty()) {
        return icu::Locale::getRoot();
    }
    icu::Locale locale = icu::Locale::createCanonical(identifier->c_str());
    return locale.isBogus() ? icu::Locale::getRoot() : locale;
}

inline icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string utf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace nqformatting
