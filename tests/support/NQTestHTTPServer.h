#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// What a test handler sees of a request.
struct NQTestHTTPRequest {
    std::string method;
    std::string path; // decoded, as the server routes it
    std::map<std::string, std::string> headers;
};

// What a test handler answers.
struct NQTestHTTPResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    std::vector<std::pair<std::string, std::string>> headers;
    // Held back this long before answering; the wait ends early when the server stops.
    std::chrono::milliseconds delay{0};
    // A file of the served folder sent instead of the body, read piece by
    // piece as it goes out: a large package is never held whole (which a
    // benchmark measuring the client's memory in the same process would count).
    std::filesystem::path file{};
};

// A loopback HTTP server (cpp-httplib) on an ephemeral port of 127.0.0.1, for
// tests: running from construction to destruction. Answers GET requests from
// routes (exact paths), else from the served folder, else 404. Records every
// requested path.
//     NQTestHTTPServer server(folder);
//     server.respond("/missing.json", 500, "boom");
//     auto url = server.baseURL() + "doc.json";
class NQTestHTTPServer {
public:
    using Handler = std::function<NQTestHTTPResponse(const NQTestHTTPRequest&)>;

    NQTestHTTPServer();
    explicit NQTestHTTPServer(std::filesystem::path servedFolder);
    ~NQTestHTTPServer();
    NQTestHTTPServer(const NQTestHTTPServer&) = delete;
    NQTestHTTPServer& operator=(const NQTestHTTPServer&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string baseURL() const;
    uint16_t port() const { return _port; }

    void route(const std::string& path, Handler handler);
    void respond(const std::string& path, int status, std::string body = {},
                 std::string contentType = "application/octet-stream");
    // Answers after `delay`, or never (until the server stops) with the default.
    void respondSlowly(const std::string& path, std::string body = {},
                       std::chrono::milliseconds delay = std::chrono::hours(1));

    // Every requested path, in order, and how often one was asked for.
    std::vector<std::string> requestedPaths() const;
    std::size_t requestCount(const std::string& path) const;

private:
    struct Server;
    void start();
    NQTestHTTPResponse answer(const NQTestHTTPRequest& request);
    bool waitUnlessStopping(std::chrono::milliseconds delay);

    std::filesystem::path _servedFolder;
    std::unique_ptr<Server> _server;
    std::thread _thread;
    uint16_t _port = 0;

    mutable std::mutex _mutex;
    std::condition_variable _stopping;
    bool _isStopping = false;
    std::map<std::string, Handler> _routes;
    std::vector<std::string> _requestedPaths;
};

// A loopback TCP server that answers every connection with bytes that are not
// HTTP and closes it, for tests of a client meeting a broken server.
class NQTestGarbageServer {
public:
    explicit NQTestGarbageServer(std::string garbage = "\x01\x02garbage\xff\xfe not http\r\n\r\n");
    ~NQTestGarbageServer();
    NQTestGarbageServer(const NQTestGarbageServer&) = delete;
    NQTestGarbageServer& operator=(const NQTestGarbageServer&) = delete;

    std::string baseURL() const;

private:
    std::string _garbage;
    int _listenSocket = -1;
    uint16_t _port = 0;
    std::atomic<bool> _isStopping{false};
    std::thread _thread;
};
