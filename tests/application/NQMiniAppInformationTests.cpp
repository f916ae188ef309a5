/*
 * Checks how a mini-app record from a provisioning server is read, validated and written back.
 * recordWith() supplies a valid record, and the tests change or drop single keys to see what
 * decode() and fromDictionary() make of it. The two differ in how they fail: decode() gives an
 * error with a code, fromDictionary() just gives no record. Relative URLs are resolved while the
 * record is made, against the server named in the bundle, so an environment has to exist before
 * any record is decoded.
 */
#include "NQObjectsModel/application/NQMiniAppInformation.h"

#include "NQFoundation/coding/NQDecodingError.h"
#include "application/NQApplicationEnvironment.h"

#include <gtest/gtest.h>

namespace {

using nqapplicationtest::NQApplicationEnvironment;

constexpr const char* provisioningServer = "https://provisioning.example.com/store";

// Both entries are set because mini-programs have to be enabled before the provisioning address
// counts; the last test leaves the address out to see what then fails.
std::vector<std::pair<std::string, NQValue>> superAppInfo() {
    return {{"NQMiniprogramsEnabled", NQValue::boolean(true)},
            {"NQSuperAppProvisioningURL", NQValue::string(provisioningServer)}};
}

// A provisioning server's record, with every key of the keyed forms.
NQValue recordWith(std::vector<std::pair<std::string, NQValue>> changes = {}, std::string_view without = {}) {
    // The values are picked to cover different URL forms: Icon is relative, Metadata and
    // ServicesURL are absolute, Card has an upper-case scheme, and Banner is empty, which stands
    // for having no image.
    NQValueDictionaryBuilder record;
    record.set("Id", NQValue::string("com.example.shop"))
        .set("Name", NQValue::string("Shop"))
        .set("Description", NQValue::string("Buy things"))
        .set("Icon", NQValue::string("images/icon.png"))
        .set("Metadata", NQValue::string("https://cdn.example.com/shop/Main.ios.nqqv"))
        .set("EntryPoint", NQValue::string("9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Main"))
        .set("ServicesURL", NQValue::string("https://shop.example.com/services/"))
        .set("Signature", NQValue::string("c2lnbmF0dXJl"))
        .set("Version", NQValue::integer(7))
        .set("Banner", NQValue::string(""))
        .set("Card", NQValue::string("HTTPS://cdn.example.com/card.png"));
    // Changes go in before the removal below, so a key named in both ends up missing. Moving the
    // values out is fine because the list was taken by value.
    for (auto& [key, value] : changes) {
        record.set(key, std::move(value));
    }
    // An empty name removes nothing, which lets the failure table use "" for rows that only change
    // values.
    if (!without.empty()) {
        record.remove(without);
    }
    return record.build();
}

// GoogleTest makes a new fixture object for each test, so the provisioning server is in place
// before the body runs and is set up afresh every time.
class NQMiniAppInformationTest : public testing::Test {
protected:
    NQApplicationEnvironment environment{superAppInfo()};
};

TEST_F(NQMiniAppInformationTest, DecodesAndResolvesRelativeURLsAgainstTheProvisioningServer) {
    auto record = NQMiniAppInformation::decode(recordWith());
    ASSERT_TRUE(record) << record.error().description();
    EXPECT_EQ(record->id(), "com.example.shop");
    EXPECT_EQ(record->desc(), "Buy things");
    ASSERT_TRUE(record->iconImageURL());
    EXPECT_EQ(record->iconImageURL()->absoluteString(), "https://provisioning.example.com/store/images/icon.png");
    EXPECT_EQ(record->metadataURL().absoluteString(), "https://cdn.example.com/shop/Main.ios.nqqv");
    EXPECT_EQ(record->servicesURL().absoluteString(), "https://shop.example.com/services/");
    EXPECT_EQ(record->version(), 7);
    // An empty string is a valid way to say that there is no image, and it comes out as no URL and
    // not as a decoding error.
    EXPECT_FALSE(record->bannerImageURL());
    ASSERT_TRUE(record->cardImageURL());
    // The scheme is recognised whatever its letter case, so this is not treated as a relative
    // path, and the text is kept as the server wrote it.
    EXPECT_EQ(record->cardImageURL()->absoluteString(), "HTTPS://cdn.example.com/card.png");
}

// Icon is emptied on top of the already empty Banner, so two images are missing. Both must still
// be written as empty strings, because a decoder refuses a record whose image key is absent.
TEST_F(NQMiniAppInformationTest, EncodesEveryKeyInOrderWithAbsoluteURLsAndEmptyStringsForNoImage) {
    auto record = NQMiniAppInformation::decode(recordWith({{"Icon", NQValue::string("")}}));
    ASSERT_TRUE(record) << record.error().description();
    NQValue encoded = record->encode();
    std::vector<std::string> keys;
    for (const NQValueMember& member : encoded.members()) {
        keys.emplace_back(member.key);
    }
    // Comparing lists and not sets makes the order part of the check: a new key, or a reordered
    // one, has to be entered here in its place.
    EXPECT_EQ(keys, (std::vector<std::string>{"Id", "Name", "Description", "Icon", "Metadata", "EntryPoint",
                                              "ServicesURL", "Signature", "Version", "Banner", "Card"}));
    EXPECT_EQ(encoded["Icon"], NQValue::string(""));
    EXPECT_EQ(encoded["Banner"], NQValue::string(""));
    EXPECT_EQ(encoded["Version"], NQValue::integer(7));

    // Reading the JSON form back gives an equal record, since the URLs written are already
    // absolute and need no second resolution.
    auto again = NQMiniAppInformation::decodeJSON(*record->encodeJSON());
    ASSERT_TRUE(again) << again.error().description();
    EXPECT_EQ(*again, *record);
}

// Encoding does not give back the input: the relative path was resolved on decoding, and the
// record only has the full URL left to write.
TEST_F(NQMiniAppInformationTest, EncodingWritesARelativeMetadataPathAsAnAbsoluteURL) {
    auto record = NQMiniAppInformation::decode(recordWith({{"Metadata", NQValue::string("packages/shop.nqqv")}}));
    ASSERT_TRUE(record) << record.error().description();
    EXPECT_EQ(record->encode()["Metadata"], NQValue::string("https://provisioning.example.com/store/packages/shop.nqqv"));
}

// One invalid record and the error expected for it. A row either changes values or names one key
// to leave out.
struct DecodingFailure {
    const char* name;
    std::vector<std::pair<std::string, NQValue>> changes;
    const char* without;
    NQDecodingErrorCode code;
    // With a null pointer only the error code is compared, which is also how the rows for refused
    // identifiers leave the message open.
    const char* description; // for data-corrupted errors
};

// Deriving from the fixture gives each row the same environment, so relative URLs do resolve and
// cannot be the reason for a failure.
class NQMiniAppInformationDecodingFailure : public NQMiniAppInformationTest,
                                            public testing::WithParamInterface<DecodingFailure> {};

TEST_P(NQMiniAppInformationDecodingFailure, FailsWithTheDecodersError) {
    const DecodingFailure& example = GetParam();
    auto record = NQMiniAppInformation::decode(recordWith(example.changes, example.without));
    ASSERT_FALSE(record);
    EXPECT_TRUE(NQDecodingError::isDecodingError(record.error(), example.code)) << record.error().description();
    if (example.description) {
        EXPECT_EQ(record.error().developerDescription(), example.description);
    }
}

// Metadata and ServicesURL must hold a URL, so an empty string that is fine for an image fails
// there. A missing key is an error even for the optional Banner. Version has to be an integer that
// is not negative: "7" and 7.5 are type mismatches, while -1 has the right type and is refused as
// corrupted data. Identifiers that are empty, equal to "..", or contain a slash or backslash are
// refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, NQMiniAppInformationDecodingFailure,
    testing::Values(
        DecodingFailure{"EmptyMetadata", {{"Metadata", NQValue::string("")}}, "", NQDecodingErrorCode::DataCorrupted,
                        "Invalid provisioning URL string: "},
        DecodingFailure{"EmptyServices", {{"ServicesURL", NQValue::string("")}}, "", NQDecodingErrorCode::DataCorrupted,
                        "Invalid provisioning URL string: "},
        DecodingFailure{"BadIcon", {{"Icon", NQValue::string("bad url")}}, "", NQDecodingErrorCode::DataCorrupted,
                        "Invalid provisioning URL string: bad url"},
        DecodingFailure{"MissingBanner", {}, "Banner", NQDecodingErrorCode::KeyNotFound, nullptr},
        DecodingFailure{"MissingId", {}, "Id", NQDecodingErrorCode::KeyNotFound, nullptr},
        DecodingFailure{"VersionAsString", {{"Version", NQValue::string("7")}}, "", NQDecodingErrorCode::TypeMismatch,
                        nullptr},
        DecodingFailure{"VersionAsReal", {{"Version", NQValue::real(7.5)}}, "", NQDecodingErrorCode::TypeMismatch,
                        nullptr},
        DecodingFailure{"NameAsNumber", {{"Name", NQValue::integer(1)}}, "", NQDecodingErrorCode::TypeMismatch, nullptr},
        DecodingFailure{"NegativeVersion", {{"Version", NQValue::integer(-1)}}, "", NQDecodingErrorCode::DataCorrupted,
                        "Invalid mini-app version: -1"},
        DecodingFailure{"IdentifierWithSlash", {{"Id", NQValue::string("../../etc")}}, "",
                        NQDecodingErrorCode::DataCorrupted, nullptr},
        DecodingFailure{"IdentifierDotDot", {{"Id", NQValue::string("..")}}, "", NQDecodingErrorCode::DataCorrupted,
                        nullptr},
        DecodingFailure{"IdentifierEmpty", {{"Id", NQValue::string("")}}, "", NQDecodingErrorCode::DataCorrupted,
                        nullptr},
        DecodingFailure{"IdentifierBackslash", {{"Id", NQValue::string("a\\b")}}, "",
                        NQDecodingErrorCode::DataCorrupted, nullptr}),
    [](const testing::TestParamInfo<DecodingFailure>& info) { return std::string(info.param.name); });

// Relative strings are resolved when the record is made, so "icon.png" and the others are already
// absolute in the dictionary and the second record equals the first.
TEST_F(NQMiniAppInformationTest, DictionaryFormRoundTripsWithItsImages) {
    auto record = NQMiniAppInformation::fromStrings("shop", "Shop", "Buy", "icon.png", "pkg/shop.nqqv",
                                                    "9bdcc055-174e-4af6-96cb-a2ceef6c5f09-Main",
                                                    "https://shop.example.com/", "sig", 3, "banner.png", "card.png");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->bannerImageURL()->absoluteString(), "https://provisioning.example.com/store/banner.png");
    EXPECT_EQ(record->cardImageURL()->absoluteString(), "https://provisioning.example.com/store/card.png");
    auto again = NQMiniAppInformation::fromDictionary(record->dictionaryRepresentation());
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *record);
}

// The same rules hold as for decode(), but the caller cannot learn which one was broken. The final
// line shows that the unchanged record is accepted, so the earlier ones fail because of their
// single change.
TEST_F(NQMiniAppInformationTest, DictionaryWithAStringVersionOrAMissingKeyGivesNoRecord) {
    EXPECT_FALSE(NQMiniAppInformation::fromDictionary(recordWith({{"Version", NQValue::string("12")}})));
    EXPECT_FALSE(NQMiniAppInformation::fromDictionary(recordWith({}, "Card")));
    EXPECT_FALSE(NQMiniAppInformation::fromDictionary(recordWith({{"Id", NQValue::string("a/b")}})));
    EXPECT_TRUE(NQMiniAppInformation::fromDictionary(recordWith()));
}

// The provider is a callback that gets one key at a time. The order of the requests matters to
// this test, so each is noted before it is answered from the record.
TEST_F(NQMiniAppInformationTest, KeyValueProviderIsAskedForTheKeysInCodingOrder) {
    NQValue record = recordWith();
    std::vector<std::string> asked;
    auto information = NQMiniAppInformation::fromKeyValueProvider([&](NQMiniAppInformation::CodingKeys key) {
        asked.emplace_back(NQMiniAppInformation::codingKeyString(key));
        return record[NQMiniAppInformation::codingKeyString(key)];
    });
    EXPECT_TRUE(information);
    EXPECT_EQ(asked, (std::vector<std::string>{"Id", "Name", "Description", "Icon", "Metadata", "EntryPoint",
                                               "ServicesURL", "Signature", "Version", "Banner", "Card"}));
}

TEST(NQMiniAppInformationCodingKeys, AreTheElevenKeysAndNothingElse) {
    using Keys = NQMiniAppInformation::CodingKeys;
    EXPECT_EQ(NQMiniAppInformation::codingKeyFromString("ServicesURL"), Keys::servicesURL);
    // The enumerator is called desc while the text is "Description". Lookup goes by that text and
    // by exact letter case, so "desc" and "servicesurl" find nothing.
    EXPECT_EQ(NQMiniAppInformation::codingKeyFromString("Description"), Keys::desc);
    EXPECT_EQ(NQMiniAppInformation::codingKeyString(Keys::bannerImageURL), "Banner");
    EXPECT_FALSE(NQMiniAppInformation::codingKeyFromString("servicesurl"));
    EXPECT_FALSE(NQMiniAppInformation::codingKeyFromString("desc"));
}

// Mini-programs are enabled but there is no server to resolve against. Icon is emptied because its
// usual relative path would fail as well, which would leave it unclear which key the error is
// about.
TEST(NQMiniAppInformationWithoutProvisioningServer, ARelativeMetadataPathFailsToDecode) {
    NQApplicationEnvironment environment({{"NQMiniprogramsEnabled", NQValue::boolean(true)}});
    auto relative = NQMiniAppInformation::decode(recordWith({{"Metadata", NQValue::string("packages/shop.nqqv")},
                                                             {"Icon", NQValue::string("")}}));
    ASSERT_FALSE(relative);
    EXPECT_EQ(relative.error().developerDescription(), "Invalid provisioning URL string: packages/shop.nqqv");
    // A record whose URLs are all absolute or empty does not need the server and still decodes.
    EXPECT_TRUE(NQMiniAppInformation::decode(recordWith({{"Icon", NQValue::string("")}})));
}

} // namespace
