/*
 * Checks that random UUIDs carry the version 4 layout and that text and bytes convert both ways,
 * with malformed text giving an empty optional.
 */
#include "NQFoundation/uuid/NQUUID.h"

#include <gtest/gtest.h>

#include <set>

TEST(NQUUID, RandomIsVersion4WithRFCVariantAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        NQUUID uuid = NQUUID::random();
        // The upper half of byte 6 is the version, and the top two bits of byte 8 must be binary
        // 10, the RFC variant. In the text, byte 6 begins at index 14, after twelve hex digits and
        // two hyphens.
        EXPECT_EQ(uuid.bytes()[6] >> 4, 4);
        EXPECT_EQ(uuid.bytes()[8] >> 6, 2);
        std::string text = uuid.UUIDString();
        ASSERT_EQ(text.size(), 36u);
        EXPECT_EQ(text[14], '4');
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
}

TEST(NQUUID, StringFormRoundTripsAndIsUpperCase) {
    NQUUID uuid = NQUUID::random();
    auto back = NQUUID::fromString(uuid.UUIDString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, uuid);

    auto parsed = NQUUID::fromString("9fb193d9-64a4-4d30-b129-ff7c76830f7e");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->UUIDString(), "9FB193D9-64A4-4D30-B129-FF7C76830F7E");
    EXPECT_EQ(parsed->bytes()[0], 0x9F);
    EXPECT_EQ(parsed->bytes()[15], 0x7E);
}

TEST(NQUUID, EmptyUUID) {
    EXPECT_EQ(NQUUID::empty().UUIDString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(NQUUID().isEmpty());
    EXPECT_FALSE(NQUUID::random().isEmpty());
    // All zeros are well-formed text, so parsing gives the empty UUID and not an empty optional.
    EXPECT_EQ(NQUUID::fromString("00000000-0000-0000-0000-000000000000"), NQUUID::empty());
}

TEST(NQUUID, MalformedTextGivesNone) {
    // Length alone is not enough: a digit or a space where a hyphen belongs must also be refused.
    for (const char* text :
         {"", "9fb193d9-64a4-4d30-b129-ff7c76830f7", "9fb193d9-64a4-4d30-b129-ff7c76830f7e0",
          "9fb193d9964a4-4d30-b129-ff7c76830f7e", "9fb193d9-64a4-4d30-b129-ff7c76830f7g",
          "{fb193d9-64a4-4d30-b129-ff7c76830f7e}", "9fb193d9-64a4-4d30-b129 ff7c76830f7e"}) {
        EXPECT_FALSE(NQUUID::fromString(text)) << text;
    }
}
