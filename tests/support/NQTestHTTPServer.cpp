/*
 * Runs two loopback servers, each on a thread of its own, that tests start by constructing and
 * stop by destroying. The HTTP one passes a GET to answer(), which records the path and picks a
 * route, a file or a 404; the worker then waits out any delay and sends the result. Routes,
 * recorded paths and the stop flag share one mutex, since test and worker threads both touch them.
 * The other server reads once from a connection, writes its fixed bytes and closes it.
 */
#include "support/NQTestHTTPServer.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

struct NQTestHTTPServer::Server {
    httplib::Server server;
};

NQTestHTTPServer::NQTestHTTPServer() : NQTestHTTPServer(std::filesystem::path()) {}

NQTestHTTPServer::NQTestHTTPServer(std::filesystem::path servedFolder)
    : _servedFolder(std::move(servedFolder)), _server(std::make_unique<Server>()) {
    start();
}

void NQTestHTTPServer::start() {
    auto& server = _server->server;
    // A delayed answer blocks its worker for the whole delay, so eight workers let other requests
    // be served meanwhile.
    server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        NQTestHTTPRequest seen{request.method, request.path, {}};
        for (const auto& [name, value] : request.headers) {
            seen.headers[name] = value;
        }
        auto answer = this->answer(seen);
        // A false return means that the server is stopping; the worker then answers 503 at once,
        // so that joining it need not wait out the delay, which may be an hour.
        if (answer.delay.count() > 0 && !waitUnlessStopping(answer.delay)) {
            response.status = 503;
            return;
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name, value);
        }
        if (answer.file.empty()) {
            response.set_content(answer.body, answer.contentType);
            return;
        }
        // The provider runs after this handler has returned and is held in a copyable
        // std::function, so the stream, which cannot be copied, is shared.
        auto input = std::make_shared<std::ifstream>(answer.file, std::ios::binary);
        response.set_content_provider(
            std::filesystem::file_size(answer.file), answer.contentType,
            [input](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::array<char, 64 * 1024> piece;
                input->seekg(static_cast<std::streamoff>(offset));
                // Sends at most 64 KiB a call, and the library calls again from the new offset: a
                // file of 150000 bytes goes out as 65536, 65536 and 18928 bytes. Reading nothing
                // returns false, which ends the transfer.
                input->read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
                const auto count = static_cast<std::size_t>(input->gcount());
                return count > 0 && sink.write(piece.data(), count);
            });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        throw std::runtime_error("NQTestHTTPServer: cannot bind a loopback port");
    }
    _port = static_cast<uint16_t>(port);
    _thread = std::thread([&server] { server.listen_after_bind(); });
    // stop() only works once the accept loop runs.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

NQTestHTTPServer::~NQTestHTTPServer() {
    {
        // Setting the flag under the mutex keeps a waiting handler from missing the wake-up
        // between its check and its sleep. Handlers are woken before the join, because the
        // listening thread ends only when its workers have.
        std::lock_guard lock(_mutex);
        _isStopping = true;
    }
    _stopping.notify_all();
    _server->server.stop();
    _thread.join();
}

std::string NQTestHTTPServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void NQTestHTTPServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(handler);
}

void NQTestHTTPServer::respond(const std::string& path, int status, std::string body, std::string contentType) {
    route(path, [status, body = std::move(body), contentType = std::move(contentType)](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{status, body, contentType, {}, {}};
    });
}

void NQTestHTTPServer::respondSlowly(const std::string& path, std::string body, std::chrono::milliseconds delay) {
    route(path, [body = std::move(body), delay](const NQTestHTTPRequest&) {
        return NQTestHTTPResponse{200, body, "application/octet-stream", {}, delay};
    });
}

std::vector<std::string> NQTestHTTPServer::requestedPaths() const {
    std::lock_guard lock(_mutex);
    return _requestedPaths;
}

std::size_t NQTestHTTPServer::requestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    return static_cast<std::size_t>(std::count(_requestedPaths.begin(), _requestedPaths.end(), path));
}

NQTestHTTPResponse NQTestHTTPServer::answer(const NQTestHTTPRequest& request) {
    // The handler is copied out and called without the lock, so it may itself call route() or
    // requestCount(), which take the same non-recursive mutex.
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        _requestedPaths.push_back(request.path);
        if (auto found = _routes.find(request.path); found != _routes.end()) {
            handler = found->second;
        }
    }
    if (handler) {
        return handler(request);
    }
    if (!_servedFolder.empty() && request.path.starts_with('/')) {
        auto relative = std::filesystem::path(request.path.substr(1)).lexically_normal();
        // Judged after normalizing: "a/../doc.json" has become "doc.json" and is served, while
        // "../doc.json" is not. An absolute path, as from "//doc.json", is refused since it would
        // replace the folder when joined to it.
        bool staysInside = !relative.empty() && !relative.is_absolute() && *relative.begin() != "..";
        auto file = _servedFolder / relative;
        if (staysInside && std::filesystem::is_regular_file(file)) {
            NQTestHTTPResponse served;
            served.file = file;
            return served;
        }
    }
    return NQTestHTTPResponse{404, "not found", "text/plain", {}, {}};
}

bool NQTestHTTPServer::waitUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(_mutex);
    return !_stopping.wait_for(lock, delay, [this] { return _isStopping; });
}

NQTestGarbageServer::NQTestGarbageServer(std::string garbage) : _garbage(std::move(garbage)) {
    _listenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listenSocket < 0 || ::bind(_listenSocket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(_listenSocket, 16) != 0 ||
        ::getsockname(_listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("NQTestGarbageServer: cannot listen on a loopback port");
    }
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] {
        while (!_isStopping) {
            pollfd waiting{_listenSocket, POLLIN, 0};
            // Waking every 20 ms lets the loop see the stop flag when no client comes; accept
            // alone could block forever.
            if (::poll(&waiting, 1, 20) <= 0) {
                continue;
            }
            int connection = ::accept(_listenSocket, nullptr, nullptr);
            if (connection < 0) {
                continue;
            }
            // Takes in the request first, since closing a socket with unread data can reset the
            // connection and lose the reply.
            char request[4096];
            (void)::recv(connection, request, sizeof request, 0);
            (void)::send(connection, _garbage.data(), _garbage.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    });
}

NQTestGarbageServer::~NQTestGarbageServer() {
    // The thread has to end before the socket closes, as it polls that descriptor until then.
    _isStopping = true;
    _thread.join();
    ::close(_listenSocket);
}

std::string NQTestGarbageServer::baseURL() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
