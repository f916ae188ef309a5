#include "NQFoundation/core/NQContentDigest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// A cache file written by one build is checked by the next: the published
// digest of no bytes pins the function and the order of its bytes.
TEST(NQContentDigest, MatchesThePublishedDigestOfNoBytes) {
    const NQContentDigest::Digest expected{0x99, 0xaa, 0x06, 0xd3, 0x01, 0x47, 0x98, 0xd8,
                                           0x60, 0x01, 0xc3, 0x24, 0x46, 0x8d, 0x49, 0x7f};
    EXPECT_EQ(NQContentDigest::digest({}), expected);
    NQContentDigest::Hasher hasher;
    EXPECT_EQ(hasher.finish(), expected);
}

// A file is digested a chunk at a time as it is written: any cut into
// pieces, empty ones too, gives the digest of the whole, and a hasher that
// answered starts again.
TEST(NQContentDigest, PiecesGiveTheDigestOfTheWhole) {
    std::vector<uint8_t> bytes(5000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 131 + i / 256);
    }
    const std::span<const uint8_t> all(bytes);
    const NQContentDigest::Digest whole = NQContentDigest::digest(all);
    NQContentDigest::Hasher hasher;
    for (const std::size_t size : {1u, 7u, 300u, 0u, 1024u, 4096u}) {
        std::size_t at = 0;
        while (at < all.size()) {
            const std::size_t piece = std::min(size == 0 ? all.size() : size, all.size() - at);
            hasher.update(all.subspan(at, piece));
            if (size == 0) {
                hasher.update({});
            }
            at += piece;
        }
        EXPECT_EQ(hasher.finish(), whole) << "pieces of " << size;
    }
    bytes[2500] ^= 1;
    EXPECT_NE(NQContentDigest::digest(bytes), whole);
}
