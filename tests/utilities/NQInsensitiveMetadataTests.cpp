#include "NQFoundation/utilities/NQInsensitiveMetadata.h"
#include "support/NQScopedICUDefaultLocale.h"

#include <gtest/gtest.h>

#include <string>

TEST(NQInsensitiveMetadata, ExactKeyFirstThenAnyCase) {
    const NQValue metadata = NQValue::dictionary({
        {"NAME", NQValue::string("upper")},
        {"Name", NQValue::string("exact")},
        {"Length", NQValue::integer(3)},
        {"Stra\xC3\x9F"
         "e",
         NQValue::integer(4)},
        {"\xE2\x84\xAA"
         "ind",
         NQValue::integer(5)},
    });
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("Name", metadata), NQValue::string("exact"));
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("name", metadata), NQValue::string("upper"));
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("LENGTH", metadata), NQValue::integer(3));
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("STRASSE", metadata), NQValue::integer(4));
    // A key of other letters may fold to one of another length.
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("kind", metadata), NQValue::integer(5));
    EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("Lengths", metadata).isAbsent());
}

TEST(NQInsensitiveMetadata, NotADictionaryHasNoKeys) {
    for (const NQValue& value :
         {NQValue(), NQValue::null(), NQValue::string("Name"), NQValue::array({NQValue::string("Name")})}) {
        EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("Name", value).isAbsent()) << value.description();
    }
}

TEST(NQInsensitiveMetadata, NullIsAValue) {
    const NQValue metadata =
        NQValue::dictionary({{"domain", NQValue::null()}, {"Domain", NQValue::string("x")}});
    EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("domain", metadata).isNull());
}

TEST(NQInsensitiveMetadata, TurkishDefaultLocaleDoesNotChangeTheMatch) {
    NQScopedICUDefaultLocale turkish("tr_TR");
    const NQValue metadata =
        NQValue::dictionary({{"title", NQValue::string("t")}, {"Items", NQValue::integer(1)}});
    EXPECT_EQ(NQInsensitiveMetadata::metadataObjectForKey("TITLE", metadata), NQValue::string("t"));
    EXPECT_EQ(NQInsensitiveMetadata::metadataObjectForKey("ITEMS", metadata), NQValue::integer(1));
}
