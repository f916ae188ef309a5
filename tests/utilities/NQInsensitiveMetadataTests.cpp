/*
 * Checks the lookup of a single key in a metadata dictionary: a member spelled exactly like the
 * key wins, else the first that equals it ignoring case, else the result is absent. The tests vary
 * what could disturb that rule: letters that fold to others, the size of the dictionary, values
 * that are no dictionary, null members and the default locale.
 */
#include "NQFoundation/utilities/NQInsensitiveMetadata.h"
#include "support/NQScopedICUDefaultLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // No member is spelled name, so the first in order that matches is taken: NAME, before Name.
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("name", metadata), NQValue::string("upper"));
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("LENGTH", metadata), NQValue::integer(3));
    // Case folding turns the sharp s into ss, so the member matches although it has one letter
    // fewer than the key.
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("STRASSE", metadata), NQValue::integer(4));
    // A key of other letters may fold to one of another length.
    EXPECT_EQ(NQInsensitiveMetadata::metadataObject("kind", metadata), NQValue::integer(5));
    EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("Lengths", metadata).isAbsent());
}

// Large dictionaries are read through their index, small ones in one pass: the same answers.
TEST(NQInsensitiveMetadata, LargeAndSmallDictionariesAnswerAlike) {
    // The dictionary has 2 members in the first round and 14 in the second, with the two spellings
    // of title in the same order.
    for (int extra : {0, 12}) {
        std::vector<std::pair<std::string, NQValue>> members{{"TITLE", NQValue::integer(1)},
                                                             {"title", NQValue::integer(2)}};
        for (int i = 0; i < extra; ++i) {
            members.emplace_back("Key" + std::to_string(i), NQValue::integer(100 + i));
        }
        const NQValue metadata = NQValue::dictionary(std::move(members));
        EXPECT_EQ(NQInsensitiveMetadata::metadataObject("title", metadata), NQValue::integer(2)) << extra;
        EXPECT_EQ(NQInsensitiveMetadata::metadataObject("Title", metadata), NQValue::integer(1)) << extra;
        EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("Titles", metadata).isAbsent()) << extra;
        if (extra > 0) {
            // Key11 was added with 100 + 11, and only a match that ignores case finds it.
            EXPECT_EQ(NQInsensitiveMetadata::metadataObject("KEY11", metadata), NQValue::integer(111));
        }
    }
}

TEST(NQInsensitiveMetadata, NotADictionaryHasNoKeys) {
    // The array holds the string Name, which must not count as a key.
    for (const NQValue& value :
         {NQValue(), NQValue::null(), NQValue::string("Name"), NQValue::array({NQValue::string("Name")})}) {
        EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("Name", value).isAbsent()) << value.description();
    }
}

TEST(NQInsensitiveMetadata, NullIsAValue) {
    const NQValue metadata =
        NQValue::dictionary({{"domain", NQValue::null()}, {"Domain", NQValue::string("x")}});
    // The exact member is null, and that is the answer: the search must not go on to Domain and
    // return x.
    EXPECT_TRUE(NQInsensitiveMetadata::metadataObject("domain", metadata).isNull());
}

TEST(NQInsensitiveMetadata, TurkishDefaultLocaleDoesNotChangeTheMatch) {
    NQScopedICUDefaultLocale turkish("tr_TR");
    const NQValue metadata =
        NQValue::dictionary({{"title", NQValue::string("t")}, {"Items", NQValue::integer(1)}});
    EXPECT_EQ(NQInsensitiveMetadata::metadataObjectForKey("TITLE", metadata), NQValue::string("t"));
    EXPECT_EQ(NQInsensitiveMetadata::metadataObjectForKey("ITEMS", metadata), NQValue::integer(1));
}
