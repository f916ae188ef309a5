#pragma once

#include "NQFoundation/net/NQURL.h"
#include "NQFoundation/net/NQURLLoader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class NQURLRequestCachePolicy : uint8_t {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,
};

// A request being built: the URL, the cache policy and the header fields,
// kept in the order they were first set. Field names compare without regard
// to ASCII letter case, as HTTP says.
class NQURLRequest {
public:
    explicit NQURLRequest(NQURL url) : _url(std::move(url)) {}

    const NQURL& URL() const { return _url; }
    void setURL(NQURL url) { _url = std::move(url); }
    NQURLRequestCachePolicy cachePolicy() const { return _cachePolicy; }
    void setCachePolicy(NQURLRequestCachePolicy policy) { _cachePolicy = policy; }

    std::optional<std::string> valueForHTTPHeaderField(std::string_view field) const;
    // Replaces the field's value, keeping its place; none removes the field.
    void setValue(const std::optional<std::string>& value, std::string_view field);
    const std::vector<std::pair<std::string, std::string>>& allHTTPHeaderFields() const { return _headers; }

    // The loader options that send this request's header fields.
    NQURLRequestOptions loaderOptions() const;

private:
    NQURL _url;
    NQURLRequestCachePolicy _cachePolicy = NQURLRequestCachePolicy::UseProtocolCachePolicy;
    std::vector<std::pair<std::string, std::string>> _headers;
};
