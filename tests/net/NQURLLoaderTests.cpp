/*
 * Runs NQURLLoader against HTTP servers started inside the test process, and against file URLs on
 * disk. The fixture gives each test its own temporary folder and a server over that folder; a test
 * adds routes, sets NQURLRequestOptions, issues one or more blocking loads and then inspects the
 * result or the server's request count. Two contracts run through the tests: dataWithContentsOfURL
 * turns an error status into an error, while fetch and downloadToFile succeed with any answered
 * status and leave judging it to the caller. Handlers run on the server's thread, so whatever they
 * record for the test is guarded by a mutex. The last test checks the status texts and needs no
 * server.
 */
#include "NQFoundation/files/NQFileErrors.h"
#include "NQFoundation/files/NQFiles.h"
#include "NQFoundation/files/NQTemporaryFolder.h"
#include "NQFoundation/net/NQURLErrors.h"
#include "NQFoundation/net/NQURLLoader.h"

#include "support/NQScopedURLTimeouts.h"
#include "support/NQTestClosedPort.h"
#include "support/NQTestHTTPServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Unwraps the parse result without reporting which text failed, so it is meant for text known to
// parse.
NQURL url(const std::string& text) { return NQURL::URLWithString(text).value(); }

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// GoogleTest builds a new fixture for each test, so routes, request counts and files do not carry
// over from one test to the next.
class NQURLLoaderTests : public testing::Test {
protected:
    NQURLLoaderTests() : folder(NQTemporaryFolder::create().value()), server(folder.path()) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // document is complete on disk before a test body asks for it.
        std::ofstream(folder.path() / "doc.json") << R"({"version":"3"})";
    }
    // Must stay declared before server. Members are built in declaration order and destroyed in
    // reverse, so the folder exists when the server receives its path and outlives the server.
    NQTemporaryFolder folder;
    NQTestHTTPServer server;
};

TEST_F(NQURLLoaderTests, servedFileIsLoaded) {
    auto data = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "doc.json"));
    ASSERT_TRUE(data) << data.error().description();
    EXPECT_EQ(text(*data), R"({"version":"3"})");
    EXPECT_EQ(server.requestCount("/doc.json"), 1u);
}

// Walks through the ways a status is mapped: 404 to a not-found file error, other error statuses
// to a bad-response error, 204 to success.
TEST_F(NQURLLoaderTests, answersAreJudgedByStatus) {
    server.respond("/error", 500, "boom");
    server.respond("/forbidden", 403, "no");
    server.respond("/empty", 204);

    // No file or route has this name. The answer becomes the same code that an absent local file
    // gives, so callers can recognise both with isNotFoundError.
    auto missing = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "missing.json"));
    ASSERT_FALSE(missing);
    EXPECT_TRUE(NQFileErrors::isNotFoundError(missing.error()));
    EXPECT_EQ(missing.error().code(), NQFileReadNoSuchFileError);
    EXPECT_FALSE(missing.error().hasUserInfoLocalizedDescription());

    // Both statuses share one error code; the number that tells them apart travels in the error's
    // user info. A 403 must not pass for a missing document.
    for (auto [path, status] : {std::pair{"error", 500}, std::pair{"forbidden", 403}}) {
        auto failed = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + path));
        ASSERT_FALSE(failed) << path;
        EXPECT_EQ(failed.error().domain(), NQURLErrorDomain);
        EXPECT_EQ(failed.error().code(), NQURLErrorBadServerResponse);
        EXPECT_EQ(failed.error().userInfo()[NQHTTPStatusCodeErrorKey].asInt64(), status);
        EXPECT_FALSE(NQFileErrors::isNotFoundError(failed.error()));
    }

    // An answer without a body is a success holding zero bytes, so callers have to test the result
    // itself and not its size to detect failure.
    auto empty = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "empty"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    // The route that failed above succeeds through fetch, which hands over status 500 together
    // with the error's body.
    auto answered = NQURLLoader::fetch(url(server.baseURL() + "error"));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->statusCode, 500);
    EXPECT_EQ(text(answered->body), "boom");
}

TEST_F(NQURLLoaderTests, slowServerTimesOut) {
    server.respondSlowly("/slow");
    NQURLRequestOptions options;
    // Limits the transfer as a whole; the route is still unanswered when the 200 ms are over.
    options.timeout = 200ms;
    auto result = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "slow"), options);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().domain(), NQURLErrorDomain);
    EXPECT_EQ(result.error().code(), NQURLErrorTimedOut);
}

TEST_F(NQURLLoaderTests, cancellationEndsTheTransfer) {
    server.respondSlowly("/slow");
    std::atomic<int> polls = 0;
    NQURLRequestOptions options;
    // False on the first two polls and true from the third on, so the transfer is allowed to begin
    // and is cancelled while it waits. The counter is atomic so that it holds whichever thread
    // polls.
    options.isCancelled = [&polls] { return ++polls > 2; };
    auto result = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "slow"), options);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code(), NQURLErrorCancelled);

    // Already cancelled at the first poll: even a document that would load at once must give the
    // cancellation error and no data.
    options.isCancelled = [] { return true; };
    auto before = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "doc.json"), options);
    ASSERT_FALSE(before);
    EXPECT_EQ(before.error().code(), NQURLErrorCancelled);
}

TEST_F(NQURLLoaderTests, sizeLimitRefusesLargerAnswers) {
    server.respond("/large", 200, std::string(100000, 'x'));
    // Without a declared length the limit is enforced on the bytes as they come.
    NQTestGarbageServer undeclared("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(100000, 'y'));
    NQURLRequestOptions options;
    options.maximumSize = 1000;
    // Both servers send 100000 bytes against a limit of 1000, one with a declared length and one
    // without. The caller sees the same error code either way.
    for (auto base : {server.baseURL() + "large", undeclared.baseURL() + "undeclared"}) {
        auto result = NQURLLoader::dataWithContentsOfURL(url(base), options);
        ASSERT_FALSE(result) << base;
        EXPECT_EQ(result.error().code(), NQURLErrorDataLengthExceedsMaximum) << base;
    }
    // The limit is inclusive: a body of exactly 100000 bytes passes a maximum of 100000.
    options.maximumSize = 100000;
    EXPECT_TRUE(NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "large"), options));
}

TEST_F(NQURLLoaderTests, progressTellsTheBytesOfASuccessfulAnswerAndTheTotalWhenDeclared) {
    const std::size_t size = 3 << 20;
    server.respond("/package", 200, std::string(size, 'x'));
    NQTestGarbageServer undeclared("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(size, 'y'));
    // Pairs each address with the total that every progress call has to report: the declared size,
    // or nothing when the server declares none.
    const std::pair<std::string, std::optional<uint64_t>> cases[] = {
        {server.baseURL() + "package", size},
        {undeclared.baseURL() + "package", std::nullopt},
    };
    for (const auto& [address, expected] : cases) {
        std::vector<std::pair<uint64_t, std::optional<uint64_t>>> told;
        NQURLRequestOptions options;
        options.progress = [&told](uint64_t received, std::optional<uint64_t> total) {
            told.emplace_back(received, total);
        };
        auto data = NQURLLoader::dataWithContentsOfURL(url(address), options);
        ASSERT_TRUE(data) << data.error().description();
        ASSERT_FALSE(told.empty()) << address;
        for (std::size_t index = 0; index < told.size(); ++index) {
            EXPECT_EQ(told[index].second, expected) << address;
            // Received counts are running totals and must grow strictly; a repeated call without
            // new bytes would fail here.
            if (index > 0) {
                EXPECT_GT(told[index].first, told[index - 1].first) << address;
            }
        }
        // The last call has to account for the whole body, 3 << 20 = 3145728 bytes, so a progress
        // display can reach its end without waiting for the result.
        EXPECT_EQ(told.back().first, size) << address;
    }

    // The error body is as large as the successful ones, so a loader that reported it would have
    // plenty to report. A single call of the callback fails the test.
    server.respond("/missing", 404, std::string(size, 'z'));
    NQURLRequestOptions options;
    options.progress = [](uint64_t, std::optional<uint64_t>) {
        ADD_FAILURE() << "an error's body is no progress";
    };
    EXPECT_FALSE(NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "missing"), options));
}

// The length a server announces only hints at the body's: a body compressed
// on the way is longer than announced, one of no announced length ends with
// the connection. Each arrives whole.
TEST_F(NQURLLoaderTests, theBodyArrivesWholeWhateverLengthWasAnnounced) {
    std::string body;
    // Stops with the first line that brings the body to 2 MiB (2097152 bytes) or more. Numbered
    // lines make each stretch of the body different, so a lost, repeated or swapped piece shows up
    // in the comparison.
    for (int line = 0; body.size() < (std::size_t(2) << 20); ++line) {
        body += "line " + std::to_string(line) + "\n";
    }
    server.respond("/plain", 200, body);
    server.respond("/compressed", 200, body, "text/plain");
    NQTestGarbageServer undeclared("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body);
    // Each predicate confirms that its server really announced what the case is about: the exact
    // length, a smaller one, or none. Without that check the body comparison could pass without
    // having covered the case.
    const std::pair<std::string, std::function<bool(std::optional<uint64_t>)>> cases[] = {
        {server.baseURL() + "plain",
         [&](std::optional<uint64_t> announced) { return announced == body.size(); }},
        {server.baseURL() + "compressed",
         [&](std::optional<uint64_t> announced) { return announced && *announced < body.size(); }},
        {undeclared.baseURL() + "body", [](std::optional<uint64_t> announced) { return !announced; }},
    };
    for (const auto& [address, announcedAsExpected] : cases) {
        std::optional<uint64_t> announced;
        NQURLRequestOptions options;
        // Keeps the total from the latest call; the number of bytes received does not matter here.
        options.progress = [&announced](uint64_t, std::optional<uint64_t> total) { announced = total; };
        auto data = NQURLLoader::dataWithContentsOfURL(url(address), options);
        ASSERT_TRUE(data) << address << ": " << data.error().description();
        EXPECT_TRUE(announcedAsExpected(announced)) << address << " announced " << announced.value_or(0);
        EXPECT_EQ(data->size(), body.size()) << address;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies, megabytes of
        // text, on a mismatch.
        EXPECT_TRUE(text(*data) == body) << address;
    }
}

TEST_F(NQURLLoaderTests, aRefusedConnectionSaysSo) {
    NQTestClosedPort closed;
    auto result = NQURLLoader::dataWithContentsOfURL(url(closed.baseURL() + "doc.json"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code(), NQURLErrorCannotConnectToHost);
    // This local hides the helper text() for the rest of the test. The description has to name the
    // full address and the system's reason, since it may be the only thing a user sees.
    const std::string text = result.error().localizedDescription();
    EXPECT_NE(text.find("Could not load " + closed.baseURL() + "doc.json"), std::string::npos) << text;
    EXPECT_NE(text.find("Connection refused"), std::string::npos) << text;
}

TEST_F(NQURLLoaderTests, requestHeadersAreSent) {
    // Written on the server's thread: the answer reaching the client is no
    // ordering that ThreadSanitizer sees.
    std::mutex mutex;
    std::string seen;
    server.route("/headers", [&](const NQTestHTTPRequest& request) {
        auto found = request.headers.find("Lumaris-Language");
        std::scoped_lock lock(mutex);
        // A header that did not arrive is recorded as an empty string, so it fails the comparison
        // below and end() is not dereferenced.
        seen = found == request.headers.end() ? "" : found->second;
        return NQTestHTTPResponse{};
    });
    NQURLRequestOptions options;
    options.headers = {{"Lumaris-Language", "es-UY"}};
    ASSERT_TRUE(NQURLLoader::fetch(url(server.baseURL() + "headers"), options));
    std::scoped_lock lock(mutex);
    EXPECT_EQ(seen, "es-UY");
}

TEST_F(NQURLLoaderTests, brokenServersAreErrorsButNotMissingDocuments) {
    NQTestGarbageServer garbage;
    auto result = NQURLLoader::dataWithContentsOfURL(url(garbage.baseURL() + "doc.json"));
    ASSERT_FALSE(result);
    // Only the domain is pinned, not a particular code. What matters is that an unreadable answer
    // is not mistaken for a missing document, which callers may treat as a normal case.
    EXPECT_EQ(result.error().domain(), NQURLErrorDomain);
    EXPECT_FALSE(NQFileErrors::isNotFoundError(result.error()));

    // The server is a temporary that lives until the end of this statement. Its port number is
    // kept while the server itself is gone, so the request below finds nobody listening.
    std::string closedPort = "http://127.0.0.1:" + std::to_string(NQTestHTTPServer().port()) + "/x";
    auto refused = NQURLLoader::dataWithContentsOfURL(url(closedPort));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code(), NQURLErrorCannotConnectToHost);
}

// File URLs go through the same call as HTTP ones. A missing file gives the same code as a 404,
// here checked together with its domain.
TEST_F(NQURLLoaderTests, fileURLsAreReadFromDisk) {
    auto data = NQURLLoader::dataWithContentsOfURL(NQURL::fileURLWithPath(folder.path() / "doc.json"));
    ASSERT_TRUE(data);
    EXPECT_EQ(text(*data), R"({"version":"3"})");

    auto missing = NQURLLoader::dataWithContentsOfURL(NQURL::fileURLWithPath(folder.path() / "nope.json"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().domain(), NQCocoaErrorDomain);
    EXPECT_EQ(missing.error().code(), NQFileReadNoSuchFileError);
}

TEST_F(NQURLLoaderTests, otherSchemesAreRefused) {
    // The last text parses as a relative URL without a scheme, so it is the loader, not the
    // parser, that has to refuse it.
    for (auto text : {"ftp://127.0.0.1/x", "gopher://h/", "relative/doc.json"}) {
        auto result = NQURLLoader::dataWithContentsOfURL(url(text));
        ASSERT_FALSE(result) << text;
        EXPECT_EQ(result.error().code(), NQURLErrorUnsupportedURL) << text;
    }
    // The scheme rule also has to hold for the target of a redirect: an HTTP answer must not lead
    // the loader to a local file.
    server.route("/redirect", [](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{302, "", "text/plain", {{"Location", "file:///etc/passwd"}}, {}};
    });
    auto redirected = NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "redirect"));
    // Either outcome is accepted, an error or a success with an empty body; only delivered content
    // fails.
    EXPECT_FALSE(redirected && !redirected->empty());
}

TEST_F(NQURLLoaderTests, redirectsWithinHTTPAreFollowed) {
    server.route("/moved", [this](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{301, "", "text/plain", {{"Location", server.baseURL() + "doc.json"}}, {}};
    });
    auto response = NQURLLoader::fetch(url(server.baseURL() + "moved"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode, 200);
    // finalURL names the address that answered in the end, not the one that was asked for.
    EXPECT_EQ(response->finalURL, server.baseURL() + "doc.json");
}

// A redirect to another origin (here another port) reaches it without the
// request's headers, which may carry the device identifier; a redirect on
// the same origin keeps them.
TEST_F(NQURLLoaderTests, headersStayWithTheirOrigin) {
    // Same host but a port of its own, which is enough to make it a different origin.
    NQTestHTTPServer other;
    std::mutex mutex;
    std::map<std::string, std::map<std::string, std::string>> headersByPath;
    // Registers a handler that notes the headers it receives. The path is captured by value
    // because the handler runs after this call has returned and its reference parameter is gone;
    // the map and its mutex are shared by both servers' handlers.
    auto record = [&](const std::string& path, NQTestHTTPServer& where) {
        where.route(path, [&, path](const NQTestHTTPRequest& request) {
            std::scoped_lock lock(mutex);
            headersByPath[path] = request.headers;
            return NQTestHTTPResponse{200, "answered", "text/plain", {}, {}};
        });
    };
    record("/elsewhere", other);
    record("/here", server);
    // The redirect carries a body of its own, so the check for "answered" below can tell whether
    // it leaked into the result.
    server.route("/leave", [&](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{
            302, "moved", "text/plain", {{"Location", other.baseURL() + "elsewhere"}}, {}};
    });
    // A relative Location is resolved against the server that sent it, so this redirect stays on
    // the same origin.
    server.route("/stay", [&](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{307, "moved", "text/plain", {{"Location", "/here"}}, {}};
    });
    NQURLRequestOptions options;
    options.headers = {{"X-Device-Id", "device-1234"}, {"Authorization", "OAuth secret"}};

    auto left = NQURLLoader::fetch(url(server.baseURL() + "leave"), options);
    ASSERT_TRUE(left) << left.error().description();
    // Also proves that the other server was reached. The missing headers checked below therefore
    // mean that they were withheld, not that the request never arrived.
    EXPECT_EQ(text(left->body), "answered") << "the redirect's own body is not kept";
    EXPECT_EQ(left->finalURL, other.baseURL() + "elsewhere");
    auto stayed = NQURLLoader::fetch(url(server.baseURL() + "stay"), options);
    ASSERT_TRUE(stayed) << stayed.error().description();

    std::scoped_lock lock(mutex);
    EXPECT_FALSE(headersByPath["/elsewhere"].contains("X-Device-Id"));
    EXPECT_FALSE(headersByPath["/elsewhere"].contains("Authorization"));
    EXPECT_EQ(headersByPath["/here"]["X-Device-Id"], "device-1234");
    EXPECT_EQ(headersByPath["/here"]["Authorization"], "OAuth secret");
}

TEST_F(NQURLLoaderTests, endlessRedirectsEnd) {
    server.route("/loop", [&](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{302, "", "text/plain", {{"Location", "/loop"}}, {}};
    });
    auto looped = NQURLLoader::fetch(url(server.baseURL() + "loop"));
    ASSERT_FALSE(looped);
    EXPECT_EQ(looped.error().code(), NQURLErrorHTTPTooManyRedirects);
    // The first request plus eight followed redirects make nine. The ninth answer is one more
    // redirect and ends in the error instead of a tenth request.
    EXPECT_EQ(server.requestCount("/loop"), 9u);
}

// A server that accepts the request and then sends nothing fails the request
// after the stall timeout, however long the whole transfer may take.
TEST_F(NQURLLoaderTests, aStalledServerTimesOut) {
    server.respondSlowly("/stalled");
    NQURLRequestOptions options;
    // Zero switches the limit for the whole transfer off, so only the one-second stall limit can
    // end this request.
    options.timeout = 0ms;
    options.stallTimeout = 1s;
    auto result = NQURLLoader::fetch(url(server.baseURL() + "stalled"), options);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code(), NQURLErrorTimedOut) << result.error().description();
}

// Cancelling ends a transfer that no timeout would end.
TEST_F(NQURLLoaderTests, cancellingEndsAStalledTransfer) {
    server.respondSlowly("/stalled");
    std::atomic<bool> cancelled{false};
    NQURLRequestOptions options;
    options.timeout = 0ms;
    options.stallTimeout = 0ms;
    options.isCancelled = [&cancelled] { return cancelled.load(); };
    // Waits until the server has counted the request, so that the cancellation hits a transfer
    // under way and not one that has yet to start.
    std::thread canceller([&] {
        while (server.requestCount("/stalled") == 0) {
            std::this_thread::sleep_for(1ms);
        }
        cancelled = true;
    });
    auto result = NQURLLoader::fetch(url(server.baseURL() + "stalled"), options);
    // Joined before the assertions: a failing ASSERT returns at once, and destroying a thread that
    // is still joinable terminates the program.
    canceller.join();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code(), NQURLErrorCancelled);
}

TEST_F(NQURLLoaderTests, theDefaultTimeoutsAreSettings) {
    // A default-constructed value holds the documented defaults, checked before they are
    // overridden below.
    const NQURLTimeouts documented;
    EXPECT_EQ(documented.connect, 15s);
    EXPECT_EQ(documented.stall, 30s);
    EXPECT_EQ(documented.total, 60s);
    // Has to come before the options are built, because they take their timeouts from the current
    // settings when constructed. The override ends with this scope.
    NQScopedURLTimeouts shorter({.connect = 2s, .stall = 1s, .total = 0ms});
    const NQURLRequestOptions options;
    EXPECT_EQ(options.connectTimeout, 2s);
    EXPECT_EQ(options.stallTimeout, 1s);
    EXPECT_EQ(options.timeout, 0ms);
    server.respondSlowly("/stalled");
    // Called without options to show that the settings reach such requests as well. With the total
    // at zero, the one-second stall limit is what ends it.
    auto result = NQURLLoader::fetch(url(server.baseURL() + "stalled"));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code(), NQURLErrorTimedOut);
}

TEST_F(NQURLLoaderTests, downloadToFileStoresTheBodyAndReportsTheStatus) {
    auto destination = folder.path() / "downloaded.ttf";
    auto response = NQURLLoader::downloadToFile(url(server.baseURL() + "doc.json"), destination);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(text(NQFiles::dataWithContentsOfFile(destination).value()), R"({"version":"3"})");

    // A 404 is no failure of the download call: the result holds and carries the status, so
    // callers must look at statusCode before using the file.
    auto missing = NQURLLoader::downloadToFile(url(server.baseURL() + "missing.ttf"), folder.path() / "m.ttf");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->statusCode, 404);
    EXPECT_EQ(NQURLErrors::localizedStringForStatusCode(missing->statusCode), "not found");

    server.respondSlowly("/slow.ttf");
    NQURLRequestOptions options;
    options.timeout = 100ms;
    // Counts the folder's entries before a download that times out. The same count afterwards
    // shows that neither the destination nor a partial file was left behind.
    auto before = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    auto failed = NQURLLoader::downloadToFile(url(server.baseURL() + "slow.ttf"), folder.path() / "s.ttf", options);
    ASSERT_FALSE(failed);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), before);
}

// Eight threads load five times each, so 40 loads must succeed. The threads only count successes
// in an atomic, and the check runs after all of them have been joined.
TEST_F(NQURLLoaderTests, workerThreadsLoadAtTheSameTime) {
    constexpr int threadCount = 8;
    std::atomic<int> successes = 0;
    std::vector<std::thread> threads;
    for (int index = 0; index < threadCount; ++index) {
        threads.emplace_back([&] {
            for (int round = 0; round < 5; ++round) {
                if (NQURLLoader::dataWithContentsOfURL(url(server.baseURL() + "doc.json"))) {
                    ++successes;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(successes, threadCount * 5);
}

// 500 has a text of its own, while 418 and 299 get the general text of their class. 999 lies
// beyond the 5xx range and is still described as a server error.
TEST(NQURLErrorsTests, statusTexts) {
    EXPECT_EQ(NQURLErrors::localizedStringForStatusCode(500), "internal server error");
    EXPECT_EQ(NQURLErrors::localizedStringForStatusCode(418), "client error");
    EXPECT_EQ(NQURLErrors::localizedStringForStatusCode(299), "success");
    EXPECT_EQ(NQURLErrors::localizedStringForStatusCode(999), "server error");
}

} // namespace
