/*
 * Looks up, edits and exports a request's header fields, kept as one ordered list in which a field
 * name occurs at most once, whatever its letter case.
 */
#include "NQFoundation/net/NQURLRequest.h"

#include <algorithm>

namespace {

bool sameFieldName(std::string_view a, std::string_view b) {
    // Only A to Z are folded, so the result does not depend on the locale.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::optional<std::string> NQURLRequest::valueForHTTPHeaderField(std::string_view field) const {
    auto found = std::ranges::find_if(_headers, [&](const auto& header) { return sameFieldName(header.first, field); });
    return found == _headers.end() ? std::nullopt : std::optional(found->second);
}

void NQURLRequest::setValue(const std::optional<std::string>& value, std::string_view field) {
    auto found = std::ranges::find_if(_headers, [&](const auto& header) { return sameFieldName(header.first, field); });
    if (!value) {
        if (found != _headers.end()) {
            _headers.erase(found);
        }
    } else if (found != _headers.end()) {
        // The stored spelling stays: setting "Accept" and then "ACCEPT" leaves one entry, named
        // "Accept", with the second value.
        found->second = *value;
    } else {
        _headers.emplace_back(std::string(field), *value);
    }
}

NQURLRequestOptions NQURLRequest::loaderOptions() const {
    NQURLRequestOptions options;
    // Timeouts and the size limit stay at the loader's defaults; the URL and cache policy are not
    // carried over.
    options.headers = _headers;
    return options;
}
