/*
 * Loads file, http and https URLs into memory or into a file. fetch and downloadToFile set up a
 * Transfer that says where the body goes, and performHTTP runs it through curl, whose callbacks
 * write the body, enforce the size limit, report progress and poll for cancellation. A callback
 * can only tell curl to stop, so it leaves its reason in the Transfer, where transferError looks
 * before it considers curl's own result code. HTTP error statuses are ordinary responses at this
 * level; dataWithContentsOfURL is the one that turns them into errors.
 */
#include "NQFoundation/net/NQURLLoader.h"

#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/net/NQURLErrors.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <unistd.h>

namespace {

// Eight redirects are followed and a ninth fails, so one load makes at most nine requests.
constexpr long maximumRedirects = 8;
constexpr long notFoundStatus = 404;

// A static inside a function is built on first use, so the defaults can be read or set even while
// other globals are still being initialized.
std::mutex& defaultTimeoutsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to shared state: hold defaultTimeoutsMutex for as long as it is used.
NQURLTimeouts& defaultTimeouts() {
    static NQURLTimeouts timeouts;
    return timeouts;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Where the body of one transfer goes, and what stopped it.
struct Transfer {
    // A reference, not a copy: the options must outlive the transfer, including the functions that
    // the callbacks call.
    const NQURLRequestOptions& options;
    CURL* handle = nullptr;
    // The body goes either here or to fileDescriptor: fetch sets the vector, downloadToFile the
    // descriptor. writeBody and restartBody look at the vector first and use the descriptor only
    // when it is null.
    std::vector<uint8_t>* body = nullptr;
    int fileDescriptor = -1;
    // Body bytes accepted from the current answer, counted against maximumSize; restartBody sets
    // it back to 0 so that redirect bodies do not use up the limit.
    std::size_t received = 0;
    // What the progress function was last told.
    curl_off_t reported = 0;
    // These three hold the reason for a stop made on this side; curl itself would report only a
    // failed write or an aborted callback.
    bool exceededSize = false;
    bool wasCancelled = false;
    int writeErrno = 0;
};

// The body's length, when the server announces it, is taken at once: grown
// as it arrives, a package of several megabytes would be copied into each
// buffer twice as large as the last, each faulted in afresh. The length is
// only a hint (curl refuses one beyond the maximum size): a body longer than
// announced still grows, and a length the system cannot give leaves the body
// to grow as it arrives.
void reserveAnnouncedLength(Transfer& transfer) {
    curl_off_t announced = -1;
    if (curl_easy_getinfo(transfer.handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK ||
        announced <= 0) {
        return;
    }
    try {
        // The minimum keeps a huge announced length from reserving more than the caller is willing
        // to receive.
        transfer.body->reserve(std::min(static_cast<std::size_t>(announced), transfer.options.maximumSize));
    } catch (const std::bad_alloc&) {
    }
}

// curl's write callback. Returning fewer bytes than were handed in makes curl end the transfer
// with an error, so 0 is the way to stop and the full length the way to go on.
size_t writeBody(char* data, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    auto length = size * count;
    // Written as a subtraction so that adding the sizes cannot overflow; the inner minimum keeps
    // it from going below zero. With a maximum of 100 and 90 received, a chunk of 10 is taken and
    // one of 11 refused whole.
    if (length > transfer.options.maximumSize - std::min(transfer.received, transfer.options.maximumSize)) {
        transfer.exceededSize = true;
        return 0;
    }
    transfer.received += length;
    if (transfer.body) {
        // An empty vector means the first chunk of an answer; the headers have arrived by then, so
        // the announced length is known.
        if (transfer.body->empty()) {
            reserveAnnouncedLength(transfer);
        }
        transfer.body->insert(transfer.body->end(), reinterpret_cast<uint8_t*>(data),
                              reinterpret_cast<uint8_t*>(data) + length);
        return length;
    }
    std::size_t written = 0;
    // write may take only part of the data, so the rest is offered again. An interrupted call has
    // written nothing and is simply repeated.
    while (written < length) {
        auto result = ::write(transfer.fileDescriptor, data + written, length - written);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            transfer.writeErrno = errno;
            return 0;
        }
        written += static_cast<std::size_t>(result);
    }
    return length;
}

// curl calls this while it waits as well as when data arrives, so a cancellation takes effect even
// if the server sends nothing. A nonzero result aborts the transfer.
int onTransferProgress(void* context, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.options.isCancelled && transfer.options.isCancelled()) {
        transfer.wasCancelled = true;
        return 1;
    }
    long status = 0;
    // Progress is reported only when the count has grown and the status is 2xx, so the bodies of
    // redirects and error pages never show up as progress.
    if (transfer.options.progress && received > transfer.reported &&
        curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status >= 200 &&
        status <= 299) {
        transfer.reported = received;
        // curl gives an expected size of 0 when it does not know the length; the caller gets no
        // value instead of a total of 0.
        transfer.options.progress(static_cast<uint64_t>(received),
                                  expected > 0 ? std::optional<uint64_t>(static_cast<uint64_t>(expected))
                                               : std::nullopt);
    }
    return 0;
}

// Several curl results share one code, for example all TLS failures. A result that is not listed,
// such as CURLE_WRITE_ERROR, becomes NQURLErrorUnknown; transferError handles the write failures
// with a recorded cause before it gets here.
int64_t errorCodeForCurlResult(CURLcode result) {
    static constexpr std::pair<CURLcode, int64_t> codes[] = {
        {CURLE_OPERATION_TIMEDOUT, NQURLErrorTimedOut},
        {CURLE_COULDNT_RESOLVE_HOST, NQURLErrorCannotFindHost},
        {CURLE_COULDNT_RESOLVE_PROXY, NQURLErrorCannotFindHost},
        {CURLE_COULDNT_CONNECT, NQURLErrorCannotConnectToHost},
        {CURLE_UNSUPPORTED_PROTOCOL, NQURLErrorUnsupportedURL},
        {CURLE_URL_MALFORMAT, NQURLErrorBadURL},
        {CURLE_TOO_MANY_REDIRECTS, NQURLErrorHTTPTooManyRedirects},
        {CURLE_WEIRD_SERVER_REPLY, NQURLErrorBadServerResponse},
        {CURLE_BAD_CONTENT_ENCODING, NQURLErrorBadServerResponse},
        {CURLE_HTTP2, NQURLErrorBadServerResponse},
        {CURLE_HTTP2_STREAM, NQURLErrorBadServerResponse},
        {CURLE_GOT_NOTHING, NQURLErrorNetworkConnectionLost},
        {CURLE_RECV_ERROR, NQURLErrorNetworkConnectionLost},
        {CURLE_SEND_ERROR, NQURLErrorNetworkConnectionLost},
        {CURLE_PARTIAL_FILE, NQURLErrorNetworkConnectionLost},
        {CURLE_SSL_CONNECT_ERROR, NQURLErrorSecureConnectionFailed},
        {CURLE_PEER_FAILED_VERIFICATION, NQURLErrorSecureConnectionFailed},
        {CURLE_SSL_CERTPROBLEM, NQURLErrorSecureConnectionFailed},
        {CURLE_SSL_CIPHER, NQURLErrorSecureConnectionFailed},
        {CURLE_SSL_CACERT_BADFILE, NQURLErrorSecureConnectionFailed},
        {CURLE_FILESIZE_EXCEEDED, NQURLErrorDataLengthExceedsMaximum},
        {CURLE_ABORTED_BY_CALLBACK, NQURLErrorCancelled},
    };
    auto found = std::find_if(std::begin(codes), std::end(codes),
                              [result](const auto& entry) { return entry.first == result; });
    return found != std::end(codes) ? found->second : NQURLErrorUnknown;
}

// The order matters: the reasons recorded by the callbacks come first, because curl's result for
// them would describe only the symptom. The url is the one the caller asked for, also when a
// redirect target failed.
NQError transferError(CURLcode result, const Transfer& transfer, const char* details, const NQURL& url) {
    if (transfer.wasCancelled) {
        return NQURLErrors::error(NQURLErrorCancelled, "The request of " + url.absoluteString() + " was cancelled.",
                                  url);
    }
    // Two ways to be too large: writeBody counted past the limit, or curl refused the announced
    // length before any body arrived.
    if (transfer.exceededSize || result == CURLE_FILESIZE_EXCEEDED) {
        return NQURLErrors::error(NQURLErrorDataLengthExceedsMaximum,
                                  "The answer of " + url.absoluteString() + " is larger than " +
                                      std::to_string(transfer.options.maximumSize) + " bytes.",
                                  url);
    }
    if (transfer.writeErrno != 0) {
        return NQURLErrors::error(NQURLErrorCannotWriteToFile,
                                  "The answer of " + url.absoluteString() +
                                      " could not be written: " + std::strerror(transfer.writeErrno),
                                  url);
    }
    std::string description = "Could not load " + url.absoluteString() + ": " + curl_easy_strerror(result);
    // What the system said, such as "Connection refused", where it said anything.
    long systemError = 0;
    if (curl_easy_getinfo(transfer.handle, CURLINFO_OS_ERRNO, &systemError) == CURLE_OK && systemError != 0) {
        description += std::string(": ") + std::strerror(static_cast<int>(systemError));
    }
    // The buffer starts out zeroed, so an empty string means that curl added no details.
    if (details[0] != '\0') {
        description += std::string(" (") + details + ")";
    }
    return NQURLErrors::error(errorCodeForCurlResult(result), description, url);
}

// A redirect's target keeps the request's headers only on the request's
// origin: the same scheme, host and port (default ports made explicit).
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto part = [&](CURLUPart which, unsigned int flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK || !text) {
            return std::nullopt;
        }
        // curl allocates the text, so it is copied and then given back with curl_free.
        std::string value(text);
        curl_free(text);
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return value;
    };
    auto scheme = part(CURLUPART_SCHEME, 0);
    auto host = part(CURLUPART_HOST, 0);
    // The flag fills in the scheme's port when the URL names none: 80 for http, 443 for https.
    auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port) {
        return std::nullopt;
    }
    return Origin{*scheme, *host, *port};
}

// Forgets what an answer that was a redirect put into the body.
bool restartBody(Transfer& transfer) {
    transfer.received = 0;
    if (transfer.body) {
        // clear keeps the capacity, and the empty vector makes writeBody look at the next answer's
        // announced length again.
        transfer.body->clear();
        return true;
    }
    // Both calls are needed: truncating leaves the file offset where it was, and the next write
    // would then leave a gap of zero bytes at the start.
    if (::ftruncate(transfer.fileDescriptor, 0) != 0 || ::lseek(transfer.fileDescriptor, 0, SEEK_SET) != 0) {
        transfer.writeErrno = errno;
        return false;
    }
    return true;
}

// NQURL keeps the scheme as written, so "HTTPS" has to be lowered before it is compared.
bool isHTTPURL(const NQURL& url) {
    auto scheme = std::string(url.scheme());
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

// Runs the request and its redirects on one curl handle. A response with any HTTP status counts as
// success here; failure means that no final answer was obtained. The body ends up in the
// transfer's vector or file and not in the returned response.
NQResult<NQURLResponse> performHTTP(const NQURL& url, Transfer& transfer) {
    NQURLLoader::initialize();
    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) {
        return NQFailure(NQURLErrors::error(NQURLErrorUnknown, "Could not start a request.", url));
    }
    // curl keeps a pointer to this list and does not copy it, so the list has to live until the
    // last curl_easy_perform.
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    for (const auto& [name, value] : transfer.options.headers) {
        auto line = name + ": " + value;
        // Appending answers the list's head (new for the first line), or null leaving the list as it was.
        auto* head = curl_slist_append(headers.get(), line.c_str());
        if (!head) {
            return NQFailure(NQURLErrors::error(NQURLErrorUnknown, "Could not build the request headers.", url));
        }
        // Later appends answer the same head. Resetting to a pointer already held would free the
        // list while it is still in use, so only the first line is taken over.
        if (!headers) {
            headers.reset(head);
        }
    }
    // curl writes here during each request, so the buffer must last as long as the loop below.
    char details[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();
    transfer.handle = curl;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed below, one request each, so that the headers
    // stay with the origin they were meant for.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // The limits hold for each curl_easy_perform, so every redirect starts them afresh and a chain
    // may take longer in total than one timeout.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.options.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transfer.options.connectTimeout.count()));
    // Rounding up matters below one second: 500 ms becomes 1 s, while cutting it off would give 0,
    // which turns curl's check off. 1500 ms becomes 2 s.
    if (transfer.options.stallTimeout.count() > 0) {
        // Less than one byte a second for that long (rounded up to whole seconds).
        const auto seconds = std::chrono::ceil<std::chrono::seconds>(transfer.options.stallTimeout);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(seconds.count()));
    }
    // Stops an answer whose announced length is too large before its body is read; writeBody
    // covers answers that announce no length or a wrong one.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.options.maximumSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress is off by default in curl; without this line onTransferProgress would not run and a
    // running request could not be cancelled.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onTransferProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, details);
    // Asked once before anything is sent, so a request that is already cancelled does not reach
    // the server.
    if (transfer.options.isCancelled && transfer.options.isCancelled()) {
        transfer.wasCancelled = true;
        return NQFailure(transferError(CURLE_ABORTED_BY_CALLBACK, transfer, details, url));
    }
    // Each hop is compared with this first origin and not with the hop before it. If the origin
    // cannot be determined, no request carries the caller's headers.
    const std::optional<Origin> origin = originOf(url.absoluteString());
    std::string current = url.absoluteString();
    NQURLResponse response;
    for (long redirects = 0;; ++redirects) {
        curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
        const bool sameOrigin = origin && originOf(current) == origin;
        // Set anew on each round because the handle remembers the last list; the null removes it
        // for a redirect to another origin.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, sameOrigin ? headers.get() : nullptr);
        CURLcode result = curl_easy_perform(curl);
        if (result != CURLE_OK) {
            return NQFailure(transferError(result, transfer, details, url));
        }
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        const char* location = nullptr;
        // As curl does not follow redirects itself, it offers the target here, already made
        // absolute. No target means that this is the final answer.
        if (curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location) {
            break;
        }
        // redirects counts those already followed: it is 8 when the ninth redirect arrives, and
        // that one is refused.
        if (redirects == maximumRedirects) {
            return NQFailure(transferError(CURLE_TOO_MANY_REDIRECTS, transfer, details, url));
        }
        // The target comes from the server, so its scheme is checked before the next request; a
        // redirect to a file URL ends here with an error naming the URL first asked for.
        const std::optional<NQURL> next = NQURL::URLWithString(location);
        if (!next || !isHTTPURL(*next)) {
            return NQFailure(NQURLErrors::error(NQURLErrorUnsupportedURL,
                                                "The answer of " + url.absoluteString() +
                                                    " redirects to a URL that is not http or https.",
                                                url));
        }
        // location belongs to the handle and is valid only until it is used again, so it is copied
        // before the next round.
        current = location;
        // Part of the redirect's own body may already be in the vector or file; left there, it
        // would come before the real content.
        if (!restartBody(transfer)) {
            return NQFailure(transferError(CURLE_WRITE_ERROR, transfer, details, url));
        }
    }
    // These strings also belong to the handle and are copied into the response before it is
    // cleaned up. A missing content type comes as null and leaves the field at its default.
    const char* text = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &text) == CURLE_OK && text) {
        response.finalURL = text;
    }
    text = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &text) == CURLE_OK && text) {
        response.contentType = text;
    }
    return response;
}

NQResult<std::filesystem::path> localPath(const NQURL& url) {
    auto path = url.filePath();
    if (!path) {
        return NQFailure(NQURLErrors::error(NQURLErrorBadURL, "The file URL " + url.absoluteString() + " has no usable path.",
                                            url));
    }
    return *path;
}

NQError unsupportedURLError(const NQURL& url) {
    return NQURLErrors::error(NQURLErrorUnsupportedURL,
                              "Only http, https and file URLs can be loaded: " + url.absoluteString(), url);
}

} // namespace

// The copy is made while the lock is held, so a caller never sees timeouts half changed by
// setDefaults.
NQURLTimeouts NQURLTimeouts::defaults() {
    std::scoped_lock lock(defaultTimeoutsMutex());
    return defaultTimeouts();
}

void NQURLTimeouts::setDefaults(NQURLTimeouts timeouts) {
    std::scoped_lock lock(defaultTimeoutsMutex());
    defaultTimeouts() = timeouts;
}

// Global setup must run once, before any handle is made. Threads that arrive together wait in
// call_once until the first has finished; performHTTP calls this itself, so callers need not.
void NQURLLoader::initialize() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

NQResult<NQURLResponse> NQURLLoader::fetch(const NQURL& url, const NQURLRequestOptions& options) {
    if (url.isFileURL()) {
        auto path = NQ_TRY(localPath(url));
        NQURLResponse response;
        response.finalURL = url.absoluteString();
        // The size limit applies to files as well, so both kinds of URL keep to maximumSize.
        response.body = NQ_TRY(NQFiles::dataWithContentsOfFile(path, options.maximumSize));
        return response;
    }
    if (!isHTTPURL(url)) {
        return NQFailure(unsupportedURLError(url));
    }
    std::vector<uint8_t> body;
    Transfer transfer{options};
    transfer.body = &body;
    // On failure this returns at once, and a partly received body is dropped with the local
    // vector.
    auto response = NQ_TRY(performHTTP(url, transfer));
    response.body = std::move(body);
    return response;
}

NQResult<std::vector<uint8_t>> NQURLLoader::dataWithContentsOfURL(const NQURL& url, const NQURLRequestOptions& options) {
    auto response = NQ_TRY(fetch(url, options));
    // Tested before isSuccess, which would otherwise turn a 404 into NQURLErrorBadServerResponse.
    // With the file error, a caller handles a missing document the same way for both kinds of URL.
    if (response.statusCode == notFoundStatus) {
        NQValueDictionaryBuilder info;
        info.set(NQDeveloperDescriptionKey, NQValue::string("The server has no " + url.absoluteString() + " (404)."));
        info.set(NQURLErrorFailingURLStringErrorKey, NQValue::string(url.absoluteString()));
        info.set(NQHTTPStatusCodeErrorKey, NQValue::integer(notFoundStatus));
        return NQFailure(NQError(NQCocoaErrorDomain, NQFileReadNoSuchFileError, info.build()));
    }
    if (!response.isSuccess()) {
        NQValueDictionaryBuilder info;
        info.set(NQDeveloperDescriptionKey,
                 NQValue::string("The server answered " + url.absoluteString() + " with " +
                                 std::to_string(response.statusCode) + " (" +
                                 NQURLErrors::localizedStringForStatusCode(response.statusCode) + ")."));
        info.set(NQURLErrorFailingURLStringErrorKey, NQValue::string(url.absoluteString()));
        info.set(NQHTTPStatusCodeErrorKey, NQValue::integer(response.statusCode));
        return NQFailure(NQError(NQURLErrorDomain, NQURLErrorBadServerResponse, info.build()));
    }
    // The move is written out because returning a member of a local would copy the whole body.
    return std::move(response.body);
}

// Writes an http answer to a temporary file beside the destination and renames it when complete,
// so readers of the destination see the old file or the whole new one. The HTTP status does not
// affect this: the caller has to look at it in the response.
NQResult<NQURLResponse> NQURLLoader::downloadToFile(const NQURL& url, const std::filesystem::path& destination,
                                                    const NQURLRequestOptions& options) {
    if (url.isFileURL()) {
        auto response = NQ_TRY(fetch(url, options));
        NQ_TRY_VOID(NQFiles::writeDataAtomically(destination, response.body));
        // The data is on disk by now; the response goes back without a body, as it does for http.
        response.body.clear();
        return response;
    }
    if (!isHTTPURL(url)) {
        return NQFailure(unsupportedURLError(url));
    }
    // The same folder means the same file system, which rename needs to replace the destination in
    // one step. mkstemp writes the chosen name over the six X characters, hence the writable,
    // NUL-terminated buffer.
    auto pattern = destination.string() + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int descriptor = ::mkstemp(buffer.data());
    if (descriptor < 0) {
        return NQFailure(NQFileErrors::writeError(errno, destination));
    }
    std::filesystem::path partial(buffer.data());
    Transfer transfer{options};
    transfer.fileDescriptor = descriptor;
    auto response = performHTTP(url, transfer);
    // close can report a write error that the system had put off, so its result counts too. errno
    // is saved at once, before another call can change it.
    bool closed = ::close(descriptor) == 0;
    int closeErrno = errno;
    // The tests run from left to right, so rename happens only after a complete transfer and a
    // clean close; otherwise the destination is left untouched.
    if (!response || !closed || ::rename(partial.c_str(), destination.c_str()) != 0) {
        // Saved before unlink, which may set errno itself. The value means something only if
        // rename was reached, so the error below uses closeErrno when close had failed.
        int renameErrno = errno;
        ::unlink(partial.c_str());
        // A failed transfer is reported ahead of a failed close, as it is the earlier cause.
        if (!response) {
            return response;
        }
        return NQFailure(NQFileErrors::writeError(closed ? renameErrno : closeErrno, destination));
    }
    return response;
}
