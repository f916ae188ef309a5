#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

// SHA-256 (OpenSSL).
class NQSHA256 {
public:
    using Digest = std::array<uint8_t, 32>;
    static Digest digest(std::span<const uint8_t> bytes);
    // The digest of the pieces one after the other.
    static Digest digest(std::span<const std::span<const uint8_t>> pieces);
    // Lower-case hexadecimal text of a digest.
    static std::string hexString(const Digest& digest);

    // The digest of bytes given a piece at a time, as they come.
    class Hasher {
    public:
        Hasher();
        ~Hasher();
        Hasher(const Hasher&) = delete;
        Hasher& operator=(const Hasher&) = delete;
        void update(std::span<const uint8_t> bytes);
        // The digest of everything given; the hasher then starts again.
        Digest finish();

    private:
        struct Context;
        std::unique_ptr<Context> _context;
    };
};
