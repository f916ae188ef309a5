#include "NQObjectsModel/application/NQApplicationHelper.h"

#include "NQFoundation/utilities/NQUtilities.h"

namespace {

bool equalsIgnoringASCIICase(std::string_view left, std::string_view right) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (lower(left[i]) != lower(right[i])) {
            return false;
        }
    }
    return true;
}

std::string_view trimmedOfBlanksAndTabs(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::optional<NQURL> NQApplicationHelper::serverBaseURLFromString(std::string_view string) {
    std::string text(trimmedOfBlanksAndTabs(string));
    if (text.empty()) {
        return std::nullopt;
    }
    if (!text.ends_with('/')) {
        text += '/';
    }
    auto decoded = NQURL::percentDecode(text);
    if (!decoded) {
        return std::nullopt;
    }
    auto url = NQURL::URLWithString(*decoded);
    if (!url) {
        return std::nullopt;
    }
    return serverBaseURLFromURL(url);
}

std::optional<NQURL> NQApplicationHelper::serverBaseURLFromURL(const std::optional<NQURL>& url) {
    if (!url) {
        return std::nullopt;
    }
    std::string text = url->absoluteString();
    const bool endedWithSlash = text.ends_with('/');
    if (!endedWithSlash) {
        text += '/';
    }
    if (hasHTTPScheme(*url)) {
        return endedWithSlash ? url : NQURL::URLWithString(text);
    }
    constexpr std::string_view schemeSeparator = "://";
    const std::size_t separator = text.find(schemeSeparator);
    if (separator != std::string::npos) {
        text.replace(0, separator + schemeSeparator.size(), "https://");
    } else {
        text.insert(0, "https://");
    }
    return NQURL::URLWithString(text);
}

bool NQApplicationHelper::isValidServerBaseURL(const std::optional<NQURL>& url) {
    return url && hasHTTPScheme(*url) && url->host() && !url->host()->empty();
}

bool NQApplicationHelper::hasHTTPScheme(const NQURL& url) {
    return equalsIgnoringASCIICase(url.scheme(), "https") || equalsIgnoringASCIICase(url.scheme(), "http");
}

int NQApplicationHelper::compareMetadataVersion(std::string_view version, std::string_view toVersion) {
    return NQUtilities::comparaVersionString(version, toVersion);
}
