/*
 * Checks how a server's JSON body becomes an application error and how an HTTP status becomes a
 * URL error. The bodies pass through errorFrom, which turns text into the byte vector that the
 * parser takes. In the cases below an error results when the body holds an "error" object whose
 * message is a non-empty string.
 */
#include "NQFoundation/utilities/NQUtilities.h"

#include "NQFoundation/net/NQURLErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

std::optional<NQError> errorFrom(std::string_view body) {
    std::vector<uint8_t> data(body.begin(), body.end());
    return NQUtilities::errorFromResponseData(data);
}

TEST(NQUtilitiesResponseData, AnErrorObjectWithAMessageDescribesAnError) {
    auto error = errorFrom(R"({"error": {"code": "401", "message": "Your session has expired"}})");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), NQApplicationServerErrorDomain);
    EXPECT_EQ(error->code(), 401);
    EXPECT_EQ(error->localizedDescription(), "Your session has expired");

    // A code that is not a number reads as 0 and does not suppress the error, because the message
    // decides whether there is one.
    auto withoutCode = errorFrom(R"({"error": {"message": "Denied", "code": "E-12"}})");
    ASSERT_TRUE(withoutCode);
    EXPECT_EQ(withoutCode->code(), 0);
}

TEST(NQUtilitiesResponseData, AnyOtherBodyDescribesNone) {
    // The last body lacks its closing brace, so even a usable message counts for nothing when the
    // JSON is incomplete.
    for (std::string_view body :
         {"", "Unauthorized", "<html></html>", "[]", "null", R"({"message": "Denied"})",
          R"({"error": "Denied"})", R"({"error": {"message": ""}})", R"({"error": {"message": 7}})",
          R"({"error": {"message": "Denied"})"}) {
        EXPECT_FALSE(errorFrom(body)) << body;
    }
}

TEST(NQURLErrors, TheErrorOfAStatusCodeCarriesTheStatus) {
    // The status travels in the user info, while the code stays the general one for a bad
    // response.
    NQError error = NQURLErrors::errorWithHTTPURLResponseStatusCode(503);
    EXPECT_EQ(error.domain(), NQURLErrorDomain);
    EXPECT_EQ(error.code(), NQURLErrorBadServerResponse);
    EXPECT_EQ(error.userInfo()[NQHTTPStatusCodeErrorKey].asInt64(), 503);
    EXPECT_EQ(error.developerDescription(), "The server answered with status 503 (service unavailable).");
}

} // namespace
