#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/net/NQURL.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How long a request may take; zero is no limit.
struct NQURLTimeouts {
    // Establishing the connection (name lookup, TCP, TLS).
    std::chrono::milliseconds connect{std::chrono::seconds(15)};
    // Receiving nothing at all: a server that stalls this long has failed.
    std::chrono::milliseconds stall{std::chrono::seconds(30)};
    // The whole transfer.
    std::chrono::milliseconds total{std::chrono::seconds(60)};

    // The timeouts of every request that sets none of its own: the values
    // above until a host sets others (best at start-up).
    static NQURLTimeouts defaults();
    static void setDefaults(NQURLTimeouts timeouts);
};

// Options of one synchronous request.
struct NQURLRequestOptions {
    // The whole transfer, the connection alone, and the longest time without
    // a byte received (zero: no limit); by default those of NQURLTimeouts::defaults().
    std::chrono::milliseconds timeout = NQURLTimeouts::defaults().total;
    std::chrono::milliseconds connectTimeout = NQURLTimeouts::defaults().connect;
    std::chrono::milliseconds stallTimeout = NQURLTimeouts::defaults().stall;
    // Larger answers fail with NQURLErrorDataLengthExceedsMaximum (file reads: NQFileReadTooLargeError).
    std::size_t maximumSize = std::size_t{512} << 20;
    // Polled while the transfer runs (at least once a second, also while the
    // server sends nothing); answering true ends it with NQURLErrorCancelled.
    std::function<bool()> isCancelled;
    // Told on the requesting thread each time more of a successful (2xx) answer
    // arrived: the bytes received so far and, when the answer gave its length,
    // the total. Not told for file URLs.
    std::function<void(uint64_t received, std::optional<uint64_t> expected)> progress;
    // Extra request headers, sent in this order to the URL's origin (scheme,
    // host and port) only: a redirect to another origin carries none of them.
    std::vector<std::pair<std::string, std::string>> headers;
};

// One answer: the HTTP status (0 for a file URL), the URL finally answered
// (after redirects) and, for fetch, the body.
struct NQURLResponse {
    long statusCode = 0;
    std::string finalURL;
    std::string contentType;
    std::vector<uint8_t> body;

    bool isSuccess() const { return statusCode == 0 || (statusCode >= 200 && statusCode <= 299); }
};

// Synchronous GET of http, https and file URLs, safe to call from any thread
// (one curl handle per call). Redirects are followed, at most 8, only to http
// and https. Errors carry no localized description; "not found" (HTTP 404,
// missing file) is NQCocoaErrorDomain 260.
class NQURLLoader {
public:
    // Initialises the network layer (libcurl's global state) once per process.
    // The library's initialisation calls it on the host's thread, before any
    // worker requests: a set-up first made on a loading thread is released at
    // exit before that thread ends, and what the thread kept of it leaks. A
    // request made before it initialises it then.
    static void initialize();

    // The answer whatever its HTTP status; an error only when there was none
    // (transport failure, timeout, cancellation, size limit, unsupported scheme).
    static NQResult<NQURLResponse> fetch(const NQURL& url, const NQURLRequestOptions& options = {});

    // The body of a successful answer (2xx, or a readable file). HTTP 404 and a
    // missing file give NQCocoaErrorDomain 260; other statuses NQURLErrorBadServerResponse
    // with the status under NQHTTPStatusCodeErrorKey.
    static NQResult<std::vector<uint8_t>> dataWithContentsOfURL(const NQURL& url,
                                                               const NQURLRequestOptions& options = {});

    // Streams the body of the answer into `destination` (created or replaced,
    // mode 0600) and answers the response without body, whatever its status;
    // the caller judges the status. On error no file is left behind.
    static NQResult<NQURLResponse> downloadToFile(const NQURL& url, const std::filesystem::path& destination,
                                                  const NQURLRequestOptions& options = {});
};
