/*
 * Checks Base64 coding in both directions and SHA-256 digests against known values. Text goes
 * through a byte vector first, since both classes work on bytes. The tests share no state and may
 * run in any order.
 */
#include "NQFoundation/crypto/NQBase64.h"
#include "NQFoundation/crypto/NQSHA256.h"

#include <gtest/gtest.h>

namespace {

std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(NQBase64Tests, encodingAndDecodingFollowRFC4648) {
    // The last plain text is built with an explicit length of 3, because it ends in a zero byte
    // that a plain C string would drop.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : vectors) {
        auto bytes = bytesOf(plain);
        EXPECT_EQ(NQBase64::encode(bytes), encoded);
        EXPECT_EQ(NQBase64::decode(encoded), bytes) << encoded;
    }
}

TEST(NQBase64Tests, malformedTextIsRefusedUnlessUnknownCharactersAreIgnored) {
    // "Z" and "Zm9vY" leave one character over, whose 6 bits cannot fill a byte; the others have
    // foreign characters or misplaced or surplus padding.
    const std::string malformed[] = {"Zm9v!", "Zm9 v", "Z", "Zm9vY", "Zg=a", "Zg===", "Z===", "Zm8==", "=Zg"};
    for (const auto& text : malformed) {
        EXPECT_FALSE(NQBase64::decode(text)) << text;
    }
    EXPECT_EQ(NQBase64::decode("Zm9v\nYmFy\r\n", true), bytesOf("foobar"));
    // Padding may be left out even in strict mode: two characters carry 12 bits, and the first 8
    // give "f".
    EXPECT_EQ(NQBase64::decode("Zg", false), bytesOf("f"));
    EXPECT_EQ(NQBase64::decode("*** ***", true), std::vector<uint8_t>{});
    // Skipping the asterisk leaves five characters, so lenient mode still refuses.
    EXPECT_FALSE(NQBase64::decode("Zm9vY*", true));
}

TEST(NQSHA256Tests, knownDigests) {
    EXPECT_EQ(NQSHA256::hexString(NQSHA256::digest(bytesOf(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(NQSHA256::hexString(NQSHA256::digest(bytesOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(NQSHA256Tests, piecesDigestAsTheirConcatenation) {
    const std::vector<uint8_t> a = bytesOf("ab"), empty, c = bytesOf("c");
    const std::vector<std::span<const uint8_t>> pieces{a, empty, c};
    EXPECT_EQ(NQSHA256::hexString(NQSHA256::digest(pieces)),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A list of no pieces must hash like one empty input.
    EXPECT_EQ(NQSHA256::digest(std::span<const std::span<const uint8_t>>()), NQSHA256::digest(empty));
}

} // namespace
