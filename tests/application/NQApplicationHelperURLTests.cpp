/*
 * Covers the helpers that work on server URLs and version text alone: turning a typed address into
 * a base URL, judging whether a URL can serve as one, and comparing dotted versions. Two tables
 * drive the parameterised tests, and single tests add what a table of text cannot express, such as
 * having no URL at all. No process-wide state is set up.
 */
#include "NQObjectsModel/application/NQApplicationHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct ServerAddressCase {
    const char* address;
    std::optional<std::string> expected; // none: no URL
};

class NQApplicationHelperServerAddress : public testing::TestWithParam<ServerAddressCase> {};

TEST_P(NQApplicationHelperServerAddress, NormalisesAsAServerBaseURL) {
    const ServerAddressCase& example = GetParam();
    auto url = NQApplicationHelper::serverBaseURLFromString(example.address);
    // A row that expects no URL ends here, because the last check dereferences both optionals.
    if (!example.expected) {
        EXPECT_FALSE(url) << url->absoluteString();
        return;
    }
    ASSERT_TRUE(url);
    EXPECT_EQ(url->absoluteString(), *example.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NQApplicationHelperServerAddress,
    testing::Values(
        ServerAddressCase{"https://example.com/app/", "https://example.com/app/"},
        ServerAddressCase{"https://example.com/app", "https://example.com/app/"},
        ServerAddressCase{"http://example.com:8080/app", "http://example.com:8080/app/"},
        ServerAddressCase{"HTTPS://EXAMPLE.COM/APP/", "HTTPS://EXAMPLE.COM/APP/"},
        ServerAddressCase{"HTTP://Example.com/App", "HTTP://Example.com/App/"},
        ServerAddressCase{"example.com/app", "https://example.com/app/"},
        ServerAddressCase{"example.com", "https://example.com/"},
        ServerAddressCase{"ftp://files.example.com/app", "https://files.example.com/app/"},
        ServerAddressCase{"file:///var/app", "https:///var/app/"},
        ServerAddressCase{"  \thttp://example.com/app \t ", "http://example.com/app/"},
        ServerAddressCase{"https://example.com/my%20app/", std::nullopt}, // decoded to a space: no URL
        ServerAddressCase{"https://example.com/a%2Db", "https://example.com/a-b/"},
        ServerAddressCase{"https://example.com/100%", std::nullopt},
        ServerAddressCase{"https://example.com/%zz/", std::nullopt},
        ServerAddressCase{"", std::nullopt},
        ServerAddressCase{" \t ", std::nullopt},
        ServerAddressCase{"https://example.com/app//", "https://example.com/app//"}));

struct ValidityCase {
    const char* url;
    bool valid;
};

class NQApplicationHelperServerValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(NQApplicationHelperServerValidity, AcceptsOnlyHTTPAndHTTPSWithAHost) {
    auto url = NQURL::URLWithString(GetParam().url);
    // Every text in the table has to parse as a URL first, the relative ones included, so that a
    // false answer comes from the validity check and not from parsing.
    ASSERT_TRUE(url) << GetParam().url;
    EXPECT_EQ(NQApplicationHelper::isValidServerBaseURL(url), GetParam().valid) << GetParam().url;
}

// Normalising does not imply validity. A file address turns into an https URL without a host in
// the table above, and that form is refused here.
INSTANTIATE_TEST_SUITE_P(Table, NQApplicationHelperServerValidity,
                         testing::Values(ValidityCase{"https://example.com/", true},
                                         ValidityCase{"http://example.com:8080/app/", true},
                                         ValidityCase{"HTTPS://EXAMPLE.COM/", true},
                                         ValidityCase{"https:///app/", false},
                                         ValidityCase{"file:///var/app/", false},
                                         ValidityCase{"ftp://example.com/", false},
                                         ValidityCase{"example.com/app/", false},
                                         ValidityCase{"/app/", false}));

TEST(NQApplicationHelperServerValidity, NoURLIsInvalid) {
    EXPECT_FALSE(NQApplicationHelper::isValidServerBaseURL(std::nullopt));
    EXPECT_FALSE(NQApplicationHelper::serverBaseURLFromURL(std::nullopt));
}

// The scheme is recognised in any letter case, and since nothing needs changing the result equals
// the input, mixed case included.
TEST(NQApplicationHelperServerAddress, AnHTTPURLEndingInASlashComesBackAsItIs) {
    auto url = NQURL::URLWithString("HtTp://Example.com/App/");
    ASSERT_TRUE(url);
    EXPECT_EQ(NQApplicationHelper::serverBaseURLFromURL(url), url);
}

// Parts compare as numbers from the left: 9 is less than 10, so 1.9 comes before 1.10, and 2 beats
// 1.99 on the first part. Missing parts count as 0.
TEST(NQApplicationHelperMetadataVersion, ComparesDottedVersions) {
    EXPECT_EQ(NQApplicationHelper::compareMetadataVersion("1.9", "1.10"), -1);
    EXPECT_EQ(NQApplicationHelper::compareMetadataVersion("15.0", "15.0.0"), 0);
    EXPECT_EQ(NQApplicationHelper::compareMetadataVersion("2", "1.99"), 1);
}

} // namespace
