/*
 * Builds the errors of the URL-loading domain and the texts for HTTP status codes. Each error
 * carries its details in a user-info dictionary: the developer description, and either the failing
 * URL or the status code. errorWithHTTPURLResponseStatusCode takes its wording from
 * localizedStringForStatusCode, which answers a text for any number, so the description is
 * complete even for a status that the table does not list.
 */
#include "NQFoundation/net/NQURLErrors.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/net/NQURL.h"

#include <algorithm>
#include <utility>

// The value is spelled differently from the constant's name, so compare domains with the constant
// and not with a literal. Both strings are built during static initialization; initializers of
// globals in other source files must not rely on them.
const std::string NQURLErrorDomain = "NSURLErrorDomain";
const std::string NQHTTPStatusCodeErrorKey = "NQHTTPStatusCode";

NQError NQURLErrors::error(int64_t code, std::string_view developerDescription, const NQURL& url) {
    NQValueDictionaryBuilder info;
    info.set(NQDeveloperDescriptionKey, NQValue::string(developerDescription));
    info.set(NQURLErrorFailingURLStringErrorKey, NQValue::string(url.absoluteString()));
    return NQError(NQURLErrorDomain, code, info.build());
}

std::string NQURLErrors::localizedStringForStatusCode(long statusCode) {
    static constexpr std::pair<long, const char*> texts[] = {
        {100, "continue"},
        {101, "switching protocols"},
        {200, "no error"},
        {201, "created"},
        {202, "accepted"},
        {203, "non-authoritative information"},
        {204, "no content"},
        {205, "reset content"},
        {206, "partial content"},
        {300, "multiple choices"},
        {301, "moved permanently"},
        {302, "found"},
        {303, "see other"},
        {304, "not modified"},
        {305, "needs proxy"},
        {307, "temporarily redirected"},
        {308, "permanently redirected"},
        {400, "bad request"},
        {401, "unauthorized"},
        {402, "payment required"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {406, "unacceptable"},
        {407, "proxy authentication required"},
        {408, "request timed out"},
        {409, "conflict"},
        {410, "no longer exists"},
        {411, "length required"},
        {412, "precondition failed"},
        {413, "request too large"},
        {414, "requested URL too long"},
        {415, "unsupported media type"},
        {416, "requested range not satisfiable"},
        {417, "expectation failed"},
        {429, "too many requests"},
        {500, "internal server error"},
        {501, "unimplemented"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timed out"},
        {505, "unsupported version"},
    };
    auto found = std::find_if(std::begin(texts), std::end(texts),
                              [statusCode](const auto& entry) { return entry.first == statusCode; });
    if (found != std::end(texts)) {
        return found->second;
    }
    // Entry 0 serves the numbers outside 100 to 599; the others are indexed by the status's first
    // digit.
    static constexpr const char* classTexts[] = {"server error", "informational", "success", "redirected",
                                                 "client error", "server error"};
    // An unlisted 418 gives 418 / 100 = 4, "client error"; 600 gives 6 and falls back to entry 0,
    // "server error".
    auto statusClass = statusCode / 100;
    return classTexts[(statusClass >= 1 && statusClass <= 5) ? statusClass : 0];
}

// No URL is passed in, so the error names none; NQURLLoader::dataWithContentsOfURL builds its own
// error with the same code in order to add it.
NQError NQURLErrors::errorWithHTTPURLResponseStatusCode(long statusCode) {
    NQValueDictionaryBuilder info;
    info.set(NQDeveloperDescriptionKey,
             NQValue::string("The server answered with status " + std::to_string(statusCode) + " (" +
                             localizedStringForStatusCode(statusCode) + ")."));
    // Stored as an integer, so callers can branch on the status without parsing the description.
    info.set(NQHTTPStatusCodeErrorKey, NQValue::integer(statusCode));
    return NQError(NQURLErrorDomain, NQURLErrorBadServerResponse, info.build());
}
