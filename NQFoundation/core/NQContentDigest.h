#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

// A 128-bit digest of bytes (XXH3, libxxhash) that tells the bytes a file
// was written with from any others: a write cut short, a damaged disk, a
// file from elsewhere. No seal against anyone who can write the file, who
// can as well write where its digest is kept. Fast enough beside the work
// that writes or reads the bytes: some ten times SHA-256 here.
class NQContentDigest {
public:
    using Digest = std::array<uint8_t, 16>;
    static Digest digest(std::span<const uint8_t> bytes);

    // The digest of bytes given a piece at a time, as they come: the same as
    // the digest of all of them at once.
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
        struct State;
        std::unique_ptr<State> _state;
    };
};
