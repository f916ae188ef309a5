#pragma once

#include "NQFoundation/core/NQError.h"

#include <string>
#include <string_view>

class NQURL;

// The platform's URL-loading error domain: transport failures and HTTP
// answers other than success and "not found" (a 404 is NQCocoaErrorDomain 260,
// so the metadata loader treats it as a missing document).
extern const std::string NQURLErrorDomain;
// User-info key of the HTTP status code (an integer), when there was an answer.
extern const std::string NQHTTPStatusCodeErrorKey;

enum : int64_t {
    NQURLErrorUnknown = -1,
    NQURLErrorCancelled = -999,
    NQURLErrorBadURL = -1000,
    NQURLErrorTimedOut = -1001,
    NQURLErrorUnsupportedURL = -1002,
    NQURLErrorCannotFindHost = -1003,
    NQURLErrorCannotConnectToHost = -1004,
    NQURLErrorNetworkConnectionLost = -1005,
    NQURLErrorHTTPTooManyRedirects = -1007,
    NQURLErrorBadServerResponse = -1011,
    NQURLErrorDataLengthExceedsMaximum = -1103,
    NQURLErrorSecureConnectionFailed = -1200,
    NQURLErrorCannotWriteToFile = -3003,
};

class NQURLErrors {
public:
    // An error of NQURLErrorDomain naming the failing URL (no localized description).
    static NQError error(int64_t code, std::string_view developerDescription, const NQURL& url);
    // The platform's text for an HTTP status code ("not found", "internal server error", ...).
    static std::string localizedStringForStatusCode(long statusCode);
    // The error of an HTTP answer that failed with that status: code
    // NQURLErrorBadServerResponse, the status under NQHTTPStatusCodeErrorKey.
    static NQError errorWithHTTPURLResponseStatusCode(long statusCode);
};
