#include "NQFoundation/core/NQStableHash.h"

#include <gtest/gtest.h>

// Values written by one build must read the same in the next: the published
// FNV-1a test vectors pin the function.
TEST(NQStableHash, MatchesThePublishedVectors) {
    const struct {
        std::string_view text;
        uint64_t value;
    } cases[] = {
        {"", 0xcbf29ce484222325ULL},
        {"a", 0xaf63dc4c8601ec8cULL},
        {"foobar", 0x85944171f73967e8ULL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NQStableHash().add(c.text).value(), c.value) << c.text;
    }
    EXPECT_EQ(NQStableHash().add("foo").add("bar").value(), NQStableHash().add("foobar").value());
    EXPECT_NE(NQStableHash().add("foo").addByte(0).add("bar").value(), NQStableHash().add("foobar").value());
}
