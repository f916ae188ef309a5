#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <stdexcept>
#include <string>

// A loopback port that refuses every connection: bound, so that nothing else
// takes it while the test runs, but not listening.
class NQTestClosedPort {
public:
    NQTestClosedPort() : _socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in the address is still zero, so bind lets the system pick a free one, and
        // getsockname then writes the chosen port back into the address.
        if (_socket < 0 || ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no loopback port to refuse connections on");
        }
        _port = ntohs(address.sin_port);
    }
    ~NQTestClosedPort() { ::close(_socket); }
    NQTestClosedPort(const NQTestClosedPort&) = delete;
    NQTestClosedPort& operator=(const NQTestClosedPort&) = delete;

    // "http://127.0.0.1:<port>/".
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _socket;
    uint16_t _port = 0;
};
